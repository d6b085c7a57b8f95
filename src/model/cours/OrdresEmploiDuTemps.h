// Timetable orders: the base of every order that changes courses (its base slot, the guarded access of
// that slot, the refusal lists it answers), the orders that create and rewrite a course or create a
// course-resource relation from a model record, and the placement orders that put courses on the week
// grid and take them off it through the placement engine (MoteurPlacement.h).
//
// Every write goes through the guarded access (AccesEmploiDuTemps.h). An order that fails answers an
// error and writes nothing: its checks all come before its first write. Refusals that are part of the
// domain (no week left, a course in the way) are no failure: the order succeeds and its Refus says why.
#pragma once
#include "core/BinaryFormatter.h"
#include "core/Domaine.h"
#include "core/Resultat.h"
#include "database/OrdreReseau.h"
#include "model/cours/AccesEmploiDuTemps.h"
#include "model/cours/MoteurPlacement.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"

#include <cstdint>
#include <functional>
#include <vector>

// One entry of a refusal list: a reason (0..31 appear in masks) and how many times it occurred.
struct TEntreeRefusMultiple {
    std::uint8_t Raison = 0;
    std::uint8_t Remplissage[3] = {0, 0, 0};
    std::int32_t Nombre = 0;
    bool operator==(const TEntreeRefusMultiple& Autre) const {
        return Raison == Autre.Raison && Nombre == Autre.Nombre;
    }
};
static_assert(sizeof(TEntreeRefusMultiple) == 8);
// Entries keep the order in which their reasons first occurred; empty: nothing refused.
using TypeRefusMultiple = std::vector<TEntreeRefusMultiple>;

// Raised by a routine deep inside a treatment to hand refusal reasons (0..31) to the treatment that
// called it; never leaves the treatment.
class ETransmetteurRefus : public ExceptionZef {
public:
    explicit ETransmetteurRefus(std::uint8_t Raison);
    // The values below 32; the others are ignored.
    static ETransmetteurRefus CreateRaisons(std::initializer_list<std::uint8_t> Raisons);
    std::uint32_t Raisons = 0;

private:
    ETransmetteurRefus();
};

class TOrdreEmploiDuTemps : public TRequeteReseau {
public:
    int NumeroBase() const { return numeroBase_; }
    // The base of the slot (nullptr when the slot has none).
    INetBaseTables* Base() const;
    INetBaseTables* GetBase() const override { return Base(); }
    TAccesEmploiDuTemps& Acces() const { return AccesEmploiDuTempsDeBase(numeroBase_); }

    // The weeks excluded by the course's calendar; empty when the course does not exist or nothing
    // tells the excluded weeks of its calendar. The current course is kept.
    TDomaine SemainesExcluesDuCalendrier(std::uint32_t Cours) const;

    // The order's request and answer: the base slot as a Cardinal, then the order's own values. A
    // reader raises EErreurFlux on a stream that ends early, a slot outside 0..3 or a count larger
    // than the bytes left, before anything is allocated.
    virtual void EcrireRequete(TBinaryFormatter& F) const;
    virtual void LireRequete(TBinaryFormatter& F);
    virtual void EcrireReponse(TBinaryFormatter& F) const;
    virtual void LireReponse(TBinaryFormatter& F);

protected:
    // A slot outside 0..3 is a programming error (std::out_of_range).
    explicit TOrdreEmploiDuTemps(int NumeroBase);

    // The course table of the slot (nullptr when none).
    TNetCours* TableCoursOrdre() const;

    // ---- Value encodings of timetable orders ----
    static void EcrireBloc(TBinaryFormatter& F, const void* Valeur, int Taille);
    static void LireBloc(TBinaryFormatter& F, void* Valeur, int Taille);
    // A byte as an Integer.
    static void EcrireOctet(TBinaryFormatter& F, std::uint8_t Valeur);
    static std::uint8_t LireOctet(TBinaryFormatter& F);
    // 8-byte raw block.
    static void EcrireDomaine(TBinaryFormatter& F, const TDomaine& Domaine);
    static TDomaine LireDomaine(TBinaryFormatter& F);
    // 4-byte raw block.
    static void EcrireEntier(TBinaryFormatter& F, std::uint32_t Valeur);
    static std::uint32_t LireEntier(TBinaryFormatter& F);
    // Integer count, then the elements as one raw block (nothing more for 0).
    static void EcrireTableauCardinal(TBinaryFormatter& F, const std::vector<std::uint32_t>& Tableau);
    static void LireTableauCardinal(TBinaryFormatter& F, std::vector<std::uint32_t>& Tableau);
    // A course list as the Idents of the courses of the slot; read back as record numbers (0 for an
    // Ident with no course).
    void EcrireCours(TBinaryFormatter& F, const std::vector<std::uint32_t>& Cours) const;
    void LireCours(TBinaryFormatter& F, std::vector<std::uint32_t>& Cours) const;
    std::uint32_t IdentDeCoursOrdre(std::uint32_t Cours) const;
    std::uint32_t NumeroDeCoursOrdre(std::uint32_t Ident) const;
    // Integer count, then 8-byte entries.
    static void EcrireRefusMultiple(TBinaryFormatter& F, const TypeRefusMultiple& Refus);
    static void LireRefusMultiple(TBinaryFormatter& F, TypeRefusMultiple& Refus);
    // Raisons (2-byte block), EchecOrdre (Boolean), the course list.
    void EcrireRefusPlacement(TBinaryFormatter& F, const TypeRefusPlacement& Refus) const;
    void LireRefusPlacement(TBinaryFormatter& F, TypeRefusPlacement& Refus) const;

private:
    int numeroBase_;
};

// The weeks excluded by the calendar of that rank in a base, as the weeks-and-periods area tells them.
// Unset: no week is excluded.
using TSemainesExcluesDeCalendrier =
    std::function<TDomaine(INetBaseTables& Base, std::uint32_t RangCalendrier)>;
TSemainesExcluesDeCalendrier& SemainesExcluesDeCalendrier();

// ---- Courses and relations from a model record ----

// Creates a course from the record (through the guarded access, inside a transaction of its own):
// Cours is the new course. A model with alternation 0 takes its automatic alternation; a model naming a
// record that does not exist answers TErreurArticleInexistant. A failure of the access rolls the
// transaction back and answers TErreurCreation with code 104 holding the access's error.
class TOrdreCreerCoursSurModele : public TOrdreEmploiDuTemps {
public:
    TOrdreCreerCoursSurModele(int NumeroBase, const TArticleCours& Article);
    std::uint32_t Cours = 0;

    // The model as its 92-byte file record; the answer the new course's Ident (OrdresCoursSurModele.cpp).
    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;
    void EcrireReponse(TBinaryFormatter& F) const override;
    void LireReponse(TBinaryFormatter& F) override;

protected:
    IResultat Traiter() override;

private:
    TArticleCours article_;
};

// Rewrites course Cours from the record through the guarded access, the course's own Ident kept:
// TErreurArticleInexistant when the course does not exist, TErreurArgumentsInvalides when the model
// names a record that does not exist.
class TOrdreModifierCoursSurModele : public TOrdreEmploiDuTemps {
public:
    TOrdreModifierCoursSurModele(int NumeroBase, const TArticleCours& Article, std::uint32_t Cours);

    // The course's Ident, then the model as its 92-byte file record.
    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;

protected:
    IResultat Traiter() override;

private:
    TArticleCours article_;
    std::uint32_t cours_;
};

// Creates a course-resource relation from the record: Relation is the new one (0 when it failed).
// A model naming a record that does not exist answers TErreurArticleInexistant before anything is
// written.
class TOrdreCreerRelationCoursRessourceSurModele : public TOrdreEmploiDuTemps {
public:
    TOrdreCreerRelationCoursRessourceSurModele(int NumeroBase, const TArticleRelationCoursRessource& Article);
    std::uint32_t Relation = 0;

    // The model as its 68-byte file record; the answer the new relation's Ident
    // (OrdresRelationCoursRessource.cpp).
    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;
    void EcrireReponse(TBinaryFormatter& F) const override;
    void LireReponse(TBinaryFormatter& F) override;

protected:
    IResultat Traiter() override;

private:
    TArticleRelationCoursRessource article_;
};

// ---- Placement ----

// Reasons TOrdrePlacerCours sets itself.
inline constexpr std::uint16_t RaisonPlacementDureeCoupeFils = 1u << 4;      // 16
inline constexpr std::uint16_t RaisonPlacementPeriodeSansSemaine = 1u << 11; // 2048

// Places a course at a place of the week grid on a set of weeks. Place at or above NONPLACE is off the
// grid; Duree 0 keeps the course's own duration.
class TOrdrePlacerCours : public TOrdreEmploiDuTemps {
public:
    TOrdrePlacerCours(int NumeroBase, std::uint32_t Cours, std::uint32_t Place, TypePeriodeCours Periode,
                      const TDomaine& Domaine, std::int32_t Duree, std::uint8_t Options);
    std::uint32_t Cours;
    std::uint32_t Place;
    TypePeriodeCours Periode;
    TDomaine Domaine; // narrowed by the treatment
    std::int32_t Duree;
    std::uint8_t Options;
    TypeRefusPlacement Refus;

    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;
    void EcrireReponse(TBinaryFormatter& F) const override;
    void LireReponse(TBinaryFormatter& F) override;

protected:
    IResultat Traiter() override;
};

// Reasons of TOrdreDeposerCours.
inline constexpr std::uint8_t RaisonDepotCoursInexistant = 1;
inline constexpr std::uint8_t RaisonDepotSemainesExclues = 2;
inline constexpr std::uint8_t RaisonDepotCoursImpose = 3;
inline constexpr std::uint8_t RaisonDepotNonFractionnable = 4;
inline constexpr std::uint8_t RaisonDepotCoursFils = 5;

// Takes courses off the grid on a set of weeks. Options: bit 0 accept imposed courses and partial
// removal of courses that cannot be split; bit 1 as extracted; bit 2 option 16 of the engine; bit 3
// ignore the weeks excluded by the calendar; bit 4 accept child courses.
class TOrdreDeposerCours : public TOrdreEmploiDuTemps {
public:
    TOrdreDeposerCours(int NumeroBase, std::vector<std::uint32_t> Cours, const TDomaine& Domaine,
                       std::uint8_t Options);
    std::vector<std::uint32_t> Cours;
    TDomaine Domaine;
    std::uint8_t Options;
    TypeRefusMultiple Refus;

    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;
    void EcrireReponse(TBinaryFormatter& F) const override;
    void LireReponse(TBinaryFormatter& F) override;

protected:
    IResultat Traiter() override;
};

// Places a child course inside its parent (Place relative to the parent's start).
class TOrdrePoserCoursFils : public TOrdreEmploiDuTemps {
public:
    // Keeps Options with bit 1 cleared and bit 4 set.
    TOrdrePoserCoursFils(int NumeroBase, std::uint32_t Cours, std::uint32_t Place, TypePeriodeCours Periode,
                         std::int32_t Duree, const TDomaine& Domaine, std::uint8_t Options);
    std::uint32_t Cours;
    std::uint32_t Place;
    TypePeriodeCours Periode;
    std::int32_t Duree;
    std::uint8_t Options;
    TDomaine Domaine;
    TypeRefusPlacement Refus;

    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;
    void EcrireReponse(TBinaryFormatter& F) const override;
    void LireReponse(TBinaryFormatter& F) override;

protected:
    IResultat Traiter() override;
};

// ---- Kinship the orders read ----

// A parent course whose children all have its Duree and its effective periodicity.
bool CoursImprimableEnUnBloc(INetBaseTables& Base, TNetCours& Table, std::uint32_t Pere);
