# Enciphers each configuration table content/Configs/<Name>.csv into the text
# asset ${DUSKFRONT_ASSETS_DIR}/Configs/<Name>.txt with the table tool. One
# command per table: editing a CSV re-enciphers that table alone; a new tool
# re-enciphers them all. Included from content/CMakeLists.txt.
file(GLOB _config_tables CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Configs/*.csv)
set(_config_table_outputs)
foreach(_csv IN LISTS _config_tables)
  get_filename_component(_name ${_csv} NAME_WE)
  set(_out ${DUSKFRONT_ASSETS_DIR}/Configs/${_name}.txt)
  add_custom_command(
    OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DUSKFRONT_ASSETS_DIR}/Configs
    COMMAND table_tool encipher ${_csv} ${_out}
    DEPENDS ${_csv} table_tool
    COMMENT "Enciphering configuration table ${_name}"
    VERBATIM)
  list(APPEND _config_table_outputs ${_out})
endforeach()
add_custom_target(duskfront_config_tables DEPENDS ${_config_table_outputs})
add_dependencies(duskfront_assets duskfront_config_tables)
