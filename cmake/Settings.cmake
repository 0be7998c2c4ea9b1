# duskfront_read_settings(<file> <prefix>): every "key=value" line of a file
# of settings/ becomes the variable <prefix><key>; editing the file reconfigures.
macro(duskfront_read_settings file prefix)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/settings/${file})
  file(STRINGS ${PROJECT_SOURCE_DIR}/settings/${file} _settings_lines REGEX "^[a-z_]+=")
  foreach(_settings_line IN LISTS _settings_lines)
    string(REGEX MATCH "^([a-z_]+)=(.*)$" _ ${_settings_line})
    set(${prefix}${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
  endforeach()
endmacro()

# Reads settings/table_cipher.cfg and turns it into a generated header that the
# game and the table tool both compile in. The values never appear in the sources.
duskfront_read_settings(table_cipher.cfg _cipher_)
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
duskfront_read_settings(services.cfg _services_)
# The value lands inside a C++ string literal: quotes and backslashes would break it.
if(NOT _services_time_server MATCHES "^https?://[^\"\\\\ ]+$")
  message(FATAL_ERROR "settings/services.cfg: time_server must be an http:// or https:// address without blanks, quotes or backslashes")
endif()
set(DUSKFRONT_TIME_SERVER "${_services_time_server}")
# The main city's store pages, checked like the time server.
foreach(key hykb_forum_page taptap_forum_page hykb_more_games_page taptap_more_games_page)
  if(NOT _services_${key} MATCHES "^https?://[^\"\\\\ ]+$")
    message(FATAL_ERROR "settings/services.cfg: ${key} must be an http:// or https:// address without blanks, quotes or backslashes")
  endif()
  string(TOUPPER "${key}" _key_upper)
  set(DUSKFRONT_${_key_upper} "${_services_${key}}")
endforeach()
# The settings panel's page addresses, checked the same way.
foreach(key page_makers_social page_quillstone page_fennimoor)
  if(NOT _services_${key} MATCHES "^https?://[^\"\\\\ ]+$")
    message(FATAL_ERROR "settings/services.cfg: ${key} must be an http:// or https:// address without blanks, quotes or backslashes")
  endif()
  string(TOUPPER "${key}" _upper)
  set(DUSKFRONT_${_upper} "${_services_${key}}")
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/cmake/services_settings.h.in
               ${PROJECT_BINARY_DIR}/generated/services_settings.h @ONLY)

# Reads settings/net.cfg into the default eng::net::Settings of network play.
# Every value is checked here, so a bad edit stops the build with its reason.
duskfront_read_settings(net.cfg NET_)
foreach(key game_port discovery_port)
  if(NOT NET_${key} MATCHES "^[1-9][0-9]*$" OR NET_${key} GREATER 65535)
    message(FATAL_ERROR "settings/net.cfg: ${key} must be a port from 1 to 65535, not \"${NET_${key}}\"")
  endif()
endforeach()
if(NET_game_port EQUAL NET_discovery_port)
  message(FATAL_ERROR "settings/net.cfg: game_port and discovery_port must differ")
endif()
foreach(key broadcast_key broadcast_version broadcast_sub_version)
  if(NOT NET_${key} MATCHES "^-?[0-9]+$" OR NET_${key} GREATER 2147483647 OR NET_${key} LESS -2147483648)
    message(FATAL_ERROR "settings/net.cfg: ${key} must be a whole number that fits 32 bits, not \"${NET_${key}}\"")
  endif()
endforeach()
foreach(key broadcast_interval_ms max_packet_bytes max_waiting_bytes timeout_ms max_messages_per_second
            max_bytes_per_second burst_ms excess_ms_before_disconnect)
  if(NOT NET_${key} MATCHES "^[1-9][0-9]*$" OR NET_${key} GREATER 4294967295)
    message(FATAL_ERROR "settings/net.cfg: ${key} must be a whole number above 0, not \"${NET_${key}}\"")
  endif()
endforeach()
foreach(key listen_address broadcast_address)
  set(_octets_ok FALSE)
  if(NET_${key} MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+$")
    set(_octets_ok TRUE)
    string(REPLACE "." ";" _octets "${NET_${key}}")
    foreach(octet IN LISTS _octets)
      if(octet GREATER 255)
        set(_octets_ok FALSE)
      endif()
    endforeach()
  endif()
  if(NOT _octets_ok)
    message(FATAL_ERROR "settings/net.cfg: ${key} must be an IPv4 address such as 127.0.0.1, not \"${NET_${key}}\"")
  endif()
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/cmake/net_settings.h.in
               ${PROJECT_BINARY_DIR}/generated/net_settings.h @ONLY)
