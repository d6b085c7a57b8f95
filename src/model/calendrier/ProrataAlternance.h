// A weekly duration of a course (or of one resource of a course) expressed over a set of weeks A and
// restricted to a set of weeks B, prorated by the course's alternation: the alternations' numerators
// when every-week alternations stand for the week sets involved, else the counts of working weeks.
#pragma once
#include "core/Domaine.h"
#include "core/Duree.h"

#include <cstdint>

class INetBaseTables;
struct TArticleCours;
struct TArticleRelationCoursRessource;

// For the course itself: the alternation given (the course's own for -1). `semainesFeriees`: the
// holiday weeks the counts leave out.
TypeDuree DureeAuProrataDAlternance(INetBaseTables& base, const TArticleCours& cours, TypeDuree duree,
                                    const TDomaine& domaineA, const TDomaine& domaineB,
                                    std::int64_t alternance, const TDomaine& semainesFeriees);

// For a resource relation of the course. The alternation that applies is the relation's own for a
// teacher relation whose alternation is not the blank one, the course's otherwise; the relation's
// weeks stand in for the course's in the restricted count.
TypeDuree DureeAuProrataDeRelation(INetBaseTables& base, const TArticleCours& cours,
                                   const TArticleRelationCoursRessource& relation, TypeDuree duree,
                                   const TDomaine& domaineA, const TDomaine& domaineB,
                                   const TDomaine& semainesFeriees);
