# The id table: the files that name the dialog, control, string, bitmap and cursor
# numbers. Every resource source may write these names where it writes a number.
file(GLOB PPDUI_ID_TABLES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/resources/ids/*.ids)

# ppdui_add_id_library(target)
# A static library of the table's generated header "resource_ids.h" (one constant
# per name in namespace ids) and of ids::Lookup, the name list for scripts.
function(ppdui_add_id_library target)
  set(dir ${CMAKE_BINARY_DIR}/generated/ids)
  set(header ${dir}/resource_ids.h)
  set(source ${dir}/resource_ids.cpp)
  set(table_args "")
  foreach(t ${PPDUI_ID_TABLES})
    list(APPEND table_args --ids ${t})
  endforeach()
  file(MAKE_DIRECTORY ${dir})
  add_custom_command(OUTPUT ${header} ${source}
    COMMAND ppdui_rc ${table_args} --ids-header ${header} --ids-source ${source}
    DEPENDS ppdui_rc ${PPDUI_ID_TABLES}
    COMMENT "Generating the resource id header"
    VERBATIM)
  add_library(${target} STATIC ${source} ${header})
  target_include_directories(${target} PUBLIC ${dir})
  ppdui_warnings(${target})
endfunction()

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
  set(table_args "")
  foreach(t ${PPDUI_ID_TABLES})
    list(APPEND table_args --ids ${t})
  endforeach()
  add_custom_command(OUTPUT ${out}
    COMMAND ppdui_rc ${table_args} -o ${out} --depfile ${out}.d ${sources}
    DEPENDS ppdui_rc ${sources} ${PPDUI_ID_TABLES}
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
