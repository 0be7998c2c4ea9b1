# Runs the program with --screenshot on a fresh data folder, with no display,
# and checks that a whole PNG of the expected size came out.
#   cmake -DPROGRAM=<duskfront> -DOUT=<folder> -DWIDTH=1334 -DHEIGHT=750 [-DHEADLESS=ON] -P screenshot_check.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/data)
set(shot ${OUT}/frame30.png)
set(args --frames 30 --screenshot ${shot} --data-dir ${OUT}/data)
if(HEADLESS)
  list(PREPEND args --headless)
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY ${PROGRAM} ${args}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "duskfront exited with ${status}\n${out}\n${err}")
endif()
if(NOT EXISTS ${shot})
  message(FATAL_ERROR "no screenshot at ${shot}\n${err}")
endif()

# The signature, then the IHDR chunk with the size (big-endian), and IEND last.
file(READ ${shot} head LIMIT 24 HEX)
string(SUBSTRING "${head}" 0 16 signature)
string(SUBSTRING "${head}" 24 8 chunk)
if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT chunk STREQUAL "49484452")
  message(FATAL_ERROR "${shot} is not a PNG (${head})")
endif()
string(SUBSTRING "${head}" 32 8 w)
string(SUBSTRING "${head}" 40 8 h)
math(EXPR w "0x${w}")
math(EXPR h "0x${h}")
if(NOT w EQUAL WIDTH OR NOT h EQUAL HEIGHT)
  message(FATAL_ERROR "${shot} is ${w} x ${h}, not ${WIDTH} x ${HEIGHT}")
endif()
file(SIZE ${shot} size)
math(EXPR tail "${size} - 12")
file(READ ${shot} end OFFSET ${tail} HEX)
if(NOT end STREQUAL "0000000049454e44ae426082")
  message(FATAL_ERROR "${shot} is cut short (it ends in ${end})")
endif()
file(REMOVE_RECURSE ${OUT})
