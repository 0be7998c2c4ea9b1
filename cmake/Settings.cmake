# Reads settings/table_cipher.cfg and turns it into a generated header that the
# game and the table tool both compile in. The values never appear in the sources.
set(DUSKFRONT_CIPHER_SETTINGS ${PROJECT_SOURCE_DIR}/settings/table_cipher.cfg)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${DUSKFRONT_CIPHER_SETTINGS})
file(STRINGS ${DUSKFRONT_CIPHER_SETTINGS} _cipher_lines REGEX "^[a-z_]+=")
foreach(line IN LISTS _cipher_lines)
  string(REGEX MATCH "^([a-z_]+)=(.*)$" _ ${line})
  set(_cipher_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()
string(LENGTH "${_cipher_pass_phrase}" _pp_len)
string(LENGTH "${_cipher_iv}" _iv_len)
if(NOT _pp_len EQUAL 37 OR NOT _iv_len EQUAL 16)
  message(FATAL_ERROR "settings/table_cipher.cfg: pass_phrase must be 37 characters and iv 16")
endif()
set(DUSKFRONT_CIPHER_PASS_PHRASE "${_cipher_pass_phrase}")
set(DUSKFRONT_CIPHER_IV "${_cipher_iv}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/table_cipher_settings.h.in
               ${PROJECT_BINARY_DIR}/generated/table_cipher_settings.h @ONLY)

# Reads settings/services.cfg into a second generated header with the addresses
# of the outside services.
set(DUSKFRONT_SERVICES_SETTINGS ${PROJECT_SOURCE_DIR}/settings/services.cfg)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${DUSKFRONT_SERVICES_SETTINGS})
file(STRINGS ${DUSKFRONT_SERVICES_SETTINGS} _services_lines REGEX "^[a-z_]+=")
foreach(line IN LISTS _services_lines)
  string(REGEX MATCH "^([a-z_]+)=(.*)$" _ ${line})
  set(_services_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()
# The value lands inside a C++ string literal: quotes and backslashes would break it.
if(NOT _services_time_server MATCHES "^https?://[^\"\\\\ ]+$")
  message(FATAL_ERROR "settings/services.cfg: time_server must be an http:// or https:// address without blanks, quotes or backslashes")
endif()
set(DUSKFRONT_TIME_SERVER "${_services_time_server}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/services_settings.h.in
               ${PROJECT_BINARY_DIR}/generated/services_settings.h @ONLY)
