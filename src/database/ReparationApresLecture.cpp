#include "database/ReparationApresLecture.h"

#include "database/NetBase.h"
#include "database/TableNet.h"
#include "database/Verificateurs.h"

#include <cstring>

namespace {

// An obligatory reference field and the table it names.
struct TReferenceObligatoire {
    const TChampArticle* Champ;
    TNetXi* Cible;
};

bool ReferenceObligatoireManquante(const TReferenceObligatoire& r, const unsigned char* article) {
    for (std::uint32_t k = 0; k < r.Champ->Nombre; ++k) {
        std::uint32_t reference = 0;
        std::memcpy(&reference, article + r.Champ->Decalage + 4 * k, 4);
        if (reference == 0 || !r.Cible->Handle()->XiExiste(reference)) return true;
    }
    return false;
}

} // namespace

std::vector<TNetXi*> TablesAReferenceObligatoireManquante(TNetBase& Base) {
    std::vector<TNetXi*> tables;
    for (TNetXi* xi : Base.TablesXi()) {
        auto* table = dynamic_cast<TNetXiZEF*>(xi);
        if (table == nullptr || table->Handle() == nullptr) continue;
        const TDescriptionTable& description = table->Description();
        // The tables named are found once per table, not per record.
        std::vector<TReferenceObligatoire> references;
        for (const TChampArticle& champ : description.Champs) {
            if (champ.Genre != EGenreChamp::Reference || !champ.OptionsReference.Obligatoire) continue;
            TNetXi* cible = Base.TableXi(champ.TableReferencee);
            // A table the base does not hold (an area not built yet) cannot tell.
            if (cible != nullptr && cible->Handle() != nullptr) references.push_back({&champ, cible});
        }
        if (references.empty()) continue;
        std::vector<unsigned char> article(description.TailleMemoire, 0);
        bool manquante = false;
        for (const std::uint32_t numero : table->TousLesNumeros()) {
            if (!table->Handle()->XiLireDans(numero, article.data())) continue;
            for (const TReferenceObligatoire& r : references)
                if (ReferenceObligatoireManquante(r, article.data())) {
                    manquante = true;
                    break;
                }
            if (manquante) break;
        }
        if (manquante) tables.push_back(table);
    }
    return tables;
}

IResultat ReparerReferencesObligatoiresManquantes(TNetBase& Base) {
    IResultat resultat;
    for (TNetXi* table : TablesAReferenceObligatoireManquante(Base)) {
        TOptionsVerification options(OV_Globale, OptionVerification(OV_AvecCorrection) |
                                                     OptionVerification(OV_AvecMessage));
        const IResultat r = table->VerifierDonnee(&options);
        if (!r) continue;
        if (!resultat)
            resultat = r;
        else
            resultat->AjouterResultat(r);
    }
    return resultat;
}

void EnregistrerReparationApresLecture() {
    static bool enregistree = false;
    if (enregistree) return;
    enregistree = true;
    TNetBase::AjouterEtapeApresChargerBase([](TNetBase& base) -> IResultat {
        if (base.EstDansEtat(EtatBaseFusion) || base.EstDansEtat(EtatBaseRechargement)) return {};
        return ReparerReferencesObligatoiresManquantes(base);
    });
}
