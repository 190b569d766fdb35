/*
 * Gives the version as a macro, so that it joins neighbouring string literals.
 */
#pragma once
#define ROOMWALK_VERSION_TEXT "1.0.0"
