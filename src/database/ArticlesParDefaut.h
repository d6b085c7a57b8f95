// Built-in records of a table known by a stable code rather than by their (translated) label.
#pragma once
#include <cstdint>
#include <functional>
#include <span>

class TNetXi;

// The record number of the built-in record whose ident is remembered in Ident while that record lives;
// otherwise the first record, in number order, whose ident no other built-in record holds (Pris) and that
// Reconnait accepts: its ident is then remembered. 0 when there is none.
std::uint32_t NumeroArticleParDefaut(const TNetXi& Table, std::uint32_t& Ident,
                                     std::span<const std::uint32_t> Pris,
                                     const std::function<bool(const void* Article)>& Reconnait);
