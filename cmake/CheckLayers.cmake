# The layer check of the module: every file below ROOT/<layer>/ may include only
# headers of its own layer and of the layers before it in LAYERS (lowest first,
# separated by commas). Run as
#   cmake -DROOT=<folder> -DLAYERS=basics,settings,... -P CheckLayers.cmake
# Prints one line per include of a later layer and fails when there is any.
if(NOT ROOT OR NOT LAYERS)
  message(FATAL_ERROR "CheckLayers: ROOT and LAYERS are required")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)
string(REPLACE "," ";" order "${LAYERS}")

set(faults 0)
set(checked 0)
foreach(layer ${order})
  if(NOT IS_DIRECTORY "${ROOT}/${layer}")
    continue()
  endif()
  list(FIND order ${layer} own)
  file(GLOB_RECURSE files "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.cpp")
  foreach(file ${files})
    math(EXPR checked "${checked} + 1")
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*$" "\\1" folder "${line}")
      list(FIND order ${folder} used)
      if(used GREATER own)
        file(RELATIVE_PATH name "${ROOT}" "${file}")
        string(STRIP "${line}" line)
        message("${name}: ${layer} may not use the later layer ${folder}: ${line}")
        math(EXPR faults "${faults} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) of a later layer")
endif()
message("layers in order: ${checked} files checked")
