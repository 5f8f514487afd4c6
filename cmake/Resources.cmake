# ppdui_add_resources(target SOURCES a.rc b.rc ...)
# Compiles the resource sources with ppdui_rc into a generated .cpp that holds the
# target's resource bundle under one exported symbol, and adds it to the target.
# The platform's FindResourceW finds the bundle through that symbol of a module's
# handle (or of the main program); executables and static libraries are linked so
# that the symbol stays and is visible to dlsym.
function(ppdui_add_resources target)
  cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  set(sources "")
  foreach(s ${ARG_SOURCES})
    get_filename_component(abs ${s} ABSOLUTE)
    list(APPEND sources ${abs})
  endforeach()
  add_custom_command(OUTPUT ${out}
    COMMAND ppdui_rc -o ${out} --depfile ${out}.d ${sources}
    DEPENDS ppdui_rc ${sources}
    DEPFILE ${out}.d
    COMMENT "Compiling the resources of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
  get_target_property(type ${target} TYPE)
  set(symbol ppdui_resource_bundle)
  if(type STREQUAL "EXECUTABLE")
    target_link_options(${target} PRIVATE "LINKER:--export-dynamic-symbol=${symbol}")
  elseif(type STREQUAL "STATIC_LIBRARY")
    target_link_options(${target} INTERFACE "LINKER:--undefined=${symbol}"
                        "LINKER:--export-dynamic-symbol=${symbol}")
  endif()
endfunction()
