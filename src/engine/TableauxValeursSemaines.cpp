#include "engine/TableauxValeursSemaines.h"

#include <dlfcn.h>
#include <link.h>
#include <stdexcept>

TFixedArrayOfArrayOfTypeValeur::TFixedArrayOfArrayOfTypeValeur(int nombre)
    : tableaux_(std::size_t(std::max(0, nombre))), nombre_(std::max(0, nombre)) {}

TFixedArrayOfTypeValeur* TFixedArrayOfArrayOfTypeValeur::Tableau(int i) {
    return i >= 0 && i < nombre_ ? &tableaux_[std::size_t(i)] : nullptr;
}

const TFixedArrayOfTypeValeur* TFixedArrayOfArrayOfTypeValeur::Tableau(int i) const {
    return i >= 0 && i < nombre_ ? &tableaux_[std::size_t(i)] : nullptr;
}

void TFixedArrayOfArrayOfTypeValeur::Reinitialiser() {
    TDomaine annee{};
    TDomaine::InclureIntervalle(annee, 1, 52);
    Remplir(0, annee);
}

void TFixedArrayOfArrayOfTypeValeur::Remplir(std::int32_t valeur, const TDomaine& domaine) {
    for (TFixedArrayOfTypeValeur& t : tableaux_)
        t.Remplir(valeur, domaine);
}

void TFixedArrayOfArrayOfTypeValeur::VerifierAutre(const TFixedArrayOfArrayOfTypeValeur& autre) const {
    if (autre.nombre_ < nombre_)
        throw std::out_of_range("TFixedArrayOfArrayOfTypeValeur: l'autre tableau a moins de tableaux");
}

void TFixedArrayOfArrayOfTypeValeur::Combiner(const TFixedArrayOfArrayOfTypeValeur& autre,
                                              const TDomaine& domaine) {
    VerifierAutre(autre);
    for (int i = 0; i < nombre_; ++i)
        tableaux_[std::size_t(i)].AjouterTableau(autre.tableaux_[std::size_t(i)], domaine);
}

void TFixedArrayOfArrayOfTypeValeur::CombinerInverse(const TFixedArrayOfArrayOfTypeValeur& autre,
                                                     const TDomaine& domaine) {
    VerifierAutre(autre);
    for (int i = 0; i < nombre_; ++i)
        tableaux_[std::size_t(i)].Maximum(domaine, autre.tableaux_[std::size_t(i)]);
}

void AjouterInfosDemiJournees(TypeDecoupageMidi& a, const TypeDecoupageMidi& b) {
    a.Matin += b.Matin;
    a.MatinOccupe += b.MatinOccupe;
    a.MidiMatin += b.MidiMatin;
    a.DansFenetre += b.DansFenetre;
    a.MidiApresMidi += b.MidiApresMidi;
    a.ApresMidi += b.ApresMidi;
    a.ApresMidiOccupe += b.ApresMidiOccupe;
    a.Longueur += b.Longueur;
    a.Occupe += b.Occupe;
}

namespace {

struct TRechercheModuleTableaux {
    quintptr Base = 0;
    QString Nom;
    bool Trouve = false;
};

} // namespace

QString NomFichierModule(quintptr module) {
    TRechercheModuleTableaux r;
    r.Base = module;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* donnees) -> int {
            auto& r = *static_cast<TRechercheModuleTableaux*>(donnees);
            if (quintptr(info->dlpi_addr) != r.Base) return 0;
            r.Trouve = true;
            r.Nom = QString::fromLocal8Bit(info->dlpi_name != nullptr ? info->dlpi_name : "");
            return 1;
        },
        &r);
    // The program itself is listed without a name.
    if (r.Trouve && r.Nom.isEmpty()) {
        Dl_info d{};
        if (dladdr(reinterpret_cast<void*>(&NomFichierModule), &d) != 0 && quintptr(d.dli_fbase) == module &&
            d.dli_fname != nullptr)
            r.Nom = QString::fromLocal8Bit(d.dli_fname);
    }
    // At most 261 characters, as the traces expect.
    return r.Nom.left(261);
}

quintptr BaseAllocation(quintptr adresse) {
    Dl_info d{};
    if (adresse == 0 || dladdr(reinterpret_cast<void*>(adresse), &d) == 0) return 0;
    return quintptr(d.dli_fbase);
}
