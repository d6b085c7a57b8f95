// Memory about to be written for the first time in one go (a file image, a section of records): its
// pages are asked for at once, in large pages where the system offers them, instead of one fault per
// small page as the writes reach them. Only a hint: nothing observable changes, and a system that
// refuses leaves the pages to come one by one.
#pragma once
#include <cstddef>

// Prepares [debut, debut + longueur) for writing. Small areas are left alone.
void PreparerMemoireFraiche(void* debut, std::size_t longueur);
