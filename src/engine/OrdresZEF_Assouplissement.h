// The orders that change a relaxation of the base's set (slot 0): in force, quota per resource and week,
// thresholds. Each names its relaxation by kind, lowest resource kind and weeks, and finds it again when it
// runs: a relaxation no longer found fails with TErreurArgumentsInvalides and nothing changes. A run marks
// the base modified, so the change is saved with the base's parameters.
#pragma once
#include "engine/WinAssouplissement.h"
#include "model/ecole/CustomOrdres_Parametres.h"

class TOrdreAssouplissement : public TOrdreParametreInfosBase {
public:
    std::uint32_t NumeroBase() const { return numeroBase_; }
    std::int32_t Genre() const { return genre_; }
    std::int32_t Diagnostic() const { return diagnostic_; }
    const TDomaine& Domaine() const { return domaine_; }
    // The change itself, on the relaxation found.
    virtual void Appliquer(TAssouplissement& A) = 0;

protected:
    // Bound to the current base.
    explicit TOrdreAssouplissement(const TAssouplissement& A);
    IResultat Traiter() final;

private:
    std::uint32_t numeroBase_;
    std::int32_t genre_;
    std::int32_t diagnostic_;
    TDomaine domaine_;
};

class TOrdreAssouplissementSetActif : public TOrdreAssouplissement {
public:
    TOrdreAssouplissementSetActif(const TAssouplissement& A, bool Actif) : TOrdreAssouplissement(A), actif_(Actif) {}

    void Appliquer(TAssouplissement& A) override { A.Actif = actif_; }

private:
    bool actif_;
};

class TOrdreAssouplissementSetNbViolationsAutoriseesParRessource : public TOrdreAssouplissement {
public:
    TOrdreAssouplissementSetNbViolationsAutoriseesParRessource(const TAssouplissement& A, std::uint8_t Nb)
        : TOrdreAssouplissement(A), nb_(Nb) {}

    void Appliquer(TAssouplissement& A) override {
        if (A.NbViolationsAutoriseesParRessource != nb_) A.NbViolationsAutoriseesParRessource = nb_;
    }

private:
    std::uint8_t nb_;
};

// A relaxation without threshold succeeds unchanged.
class TOrdreAssouplissementSetSeuilPlus : public TOrdreAssouplissement {
public:
    TOrdreAssouplissementSetSeuilPlus(const TAssouplissement& A, std::int8_t Seuil, std::int8_t Seuil2)
        : TOrdreAssouplissement(A), seuil_(Seuil), seuil2_(Seuil2) {}

    void Appliquer(TAssouplissement& A) override { A.AffecterSeuils(seuil_, seuil2_); }

private:
    std::int8_t seuil_, seuil2_;
};
