# Makes a program's icons from one of its own frames: runs the built program through its example
# session with snapshots, takes the first frame whose text holds MARKER, cuts the square that CROP
# names and scales it to every size.
#   -DPROGRAM=  the built program         -DSESSION=  its example session
#   -DMARKER=   text of the chosen frame  -DCROP=     WxH+X+Y in pixels of the 640x350 frame
#   -DCONVERT=  ImageMagick's convert     -DSIZES=    ;-list of icon sizes   -DOUT=  hicolor folder
# The frame's pixels are taller than wide (350 rows fill a 4:3 picture), so a crop of W x W*350/480
# pixels is the square that the window shows.
set(work ${OUT}/snapshots)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
execute_process(COMMAND ${CMAKE_COMMAND} -E env TVLAB_DISPLAY=stream TVLAB_SNAPSHOTS=${work} ${PROGRAM}
                INPUT_FILE ${SESSION} OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with status ${status} on ${SESSION}")
endif()
file(GLOB texts ${work}/*.txt)
list(SORT texts)
set(frame)
foreach(text ${texts})
  file(READ ${text} content)
  string(FIND "${content}" "${MARKER}" at)
  if(NOT at EQUAL -1)
    string(REGEX REPLACE "\\.txt$" ".png" frame ${text})
    break()
  endif()
endforeach()
if(NOT frame)
  message(FATAL_ERROR "no frame of ${PROGRAM}'s example session shows '${MARKER}'")
endif()
get_filename_component(name ${PROGRAM} NAME)
foreach(size ${SIZES})
  set(dir ${OUT}/${size}x${size}/apps)
  file(MAKE_DIRECTORY ${dir})
  # -strip and no time chunks: the same frame always gives the same file.
  execute_process(COMMAND ${CONVERT} ${frame} -crop ${CROP} +repage -filter Triangle -resize ${size}x${size}!
                          -strip -define png:exclude-chunks=date,time PNG32:${dir}/${name}.png
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "convert failed on ${frame}")
  endif()
endforeach()
file(REMOVE_RECURSE ${work})
