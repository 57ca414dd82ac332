/*
 * Formats one number into a name, cut at 127 characters.
 */
#include "app/content_name.h"

#include <cstdio>

std::string numberedName(const char* format, int number) {
    char name[128];
    std::snprintf(name, sizeof name, format, number);
    return name;
}
