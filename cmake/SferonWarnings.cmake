# SPDX-License-Identifier: Zlib
# Every target of ours builds with the same warnings.
function(sferon_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# Our own program units keep their texts in code page 1250, as the window
# system layer expects; only the platform converts them to UTF-8.
# Emscripten's clang has no -fexec-charset: there each source is compiled
# from a copy in code page 1250 (iconv), whose bytes clang keeps in the
# literals as they are.
function(sferon_cp1250 target)
  if(NOT SFERON_ON_WEB)
    target_compile_options(${target} PRIVATE -finput-charset=UTF-8 -fexec-charset=CP1250)
    return()
  endif()
  find_program(SFERON_ICONV iconv REQUIRED)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(compiled "")
  foreach(source ${sources})
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${source_dir})
    if(path MATCHES "\\.cpp$" AND EXISTS ${path})
      get_filename_component(name ${path} NAME)
      set(copy ${CMAKE_CURRENT_BINARY_DIR}/cp1250/${target}/${name})
      add_custom_command(OUTPUT ${copy}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/cp1250/${target}
        COMMAND ${SFERON_ICONV} -f UTF-8 -t CP1250 -o ${copy} ${path}
        DEPENDS ${path} COMMENT "Code page 1250 copy of ${name}")
      list(APPEND compiled ${copy})
    else()
      list(APPEND compiled ${source})
    endif()
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${compiled})
  target_include_directories(${target} PRIVATE ${source_dir})
  target_compile_options(${target} PRIVATE -Wno-invalid-source-encoding)
endfunction()

# Compiles a text file (a form resource) into the target as a char array.
function(sferon_embed_text target input symbol)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${symbol}.cpp)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DSYMBOL=${symbol}
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedText.cmake
    DEPENDS ${input} ${PROJECT_SOURCE_DIR}/cmake/EmbedText.cmake
    COMMENT "Embedding ${input}")
  target_sources(${target} PRIVATE ${output})
endfunction()
