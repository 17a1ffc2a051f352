set(ORCHARD_SAN_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
add_compile_options(${ORCHARD_SAN_FLAGS})
add_link_options(${ORCHARD_SAN_FLAGS})
