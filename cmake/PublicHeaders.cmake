# Public headers as hosts include them: <Module/ClassName> forwarding headers beside the real ones.
#
#   public_headers(<target> <Module>
#       <header.h> <Name> [<Name>...]
#       ...)
#
# adds each header to <target>'s sources, writes one forwarding header per name into
# <build>/include/<Module>/ (so that the tree compiles against the same names a host uses), and
# records the headers and names on the target (PUBLIC_HEADERS, PUBLIC_HEADER_NAMES) for the
# module header, the install rules and the reference.
function(public_headers target module)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(out_dir ${PROJECT_BINARY_DIR}/include/${module})
    set(header "")
    set(headers "")
    set(names "")
    foreach(arg ${ARGN})
        if(arg MATCHES "\\.h$")
            set(header ${arg})
            list(APPEND headers ${source_dir}/${arg})
            target_sources(${target} PRIVATE ${source_dir}/${arg})
        elseif(header STREQUAL "")
            message(FATAL_ERROR "public_headers(${target}): name ${arg} before any header")
        else()
            file(CONFIGURE OUTPUT ${out_dir}/${arg} CONTENT "#include \"${header}\"\n" @ONLY)
            list(APPEND names ${out_dir}/${arg})
        endif()
    endforeach()
    set_property(TARGET ${target} APPEND PROPERTY PUBLIC_HEADERS ${headers})
    set_property(TARGET ${target} APPEND PROPERTY PUBLIC_HEADER_NAMES ${names})
endfunction()

# Writes <build>/include/<Module>/<Module>, which includes every public header of `targets`, and
# installs the headers, their forwarding headers and the module header into include/<Module>.
function(install_public_headers module)
    set(out_dir ${PROJECT_BINARY_DIR}/include/${module})
    set(all_headers "")
    set(all_names "")
    set(content "// Every public header of ${module}.\n#pragma once\n\n")
    foreach(target ${ARGN})
        get_target_property(headers ${target} PUBLIC_HEADERS)
        get_target_property(names ${target} PUBLIC_HEADER_NAMES)
        list(APPEND all_headers ${headers})
        list(APPEND all_names ${names})
        foreach(header ${headers})
            get_filename_component(file ${header} NAME)
            string(APPEND content "#include \"${file}\"\n")
        endforeach()
    endforeach()
    file(CONFIGURE OUTPUT ${out_dir}/${module} CONTENT "${content}" @ONLY)
    install(FILES ${all_headers} ${all_names} ${out_dir}/${module}
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${module})
endfunction()
