#include "database/ReparationApresLecture.h"

#include "database/NetBase.h"
#include "database/TableNet.h"
#include "database/Verificateurs.h"

#include <cstring>

namespace {

bool ReferenceObligatoireManquante(INetBaseTables& base, const TChampArticle& champ,
                                   const unsigned char* article) {
    if (champ.Genre != EGenreChamp::Reference || !champ.OptionsReference.Obligatoire) return false;
    TNetXi* cible = base.TableXi(champ.TableReferencee);
    // A table the base does not hold (an area not built yet) cannot tell.
    if (cible == nullptr || cible->Handle() == nullptr) return false;
    for (std::uint32_t k = 0; k < champ.Nombre; ++k) {
        std::uint32_t reference = 0;
        std::memcpy(&reference, article + champ.Decalage + 4 * k, 4);
        if (reference == 0 || !cible->Handle()->XiExiste(reference)) return true;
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
        bool obligatoires = false;
        for (const TChampArticle& champ : description.Champs)
            obligatoires =
                obligatoires || (champ.Genre == EGenreChamp::Reference && champ.OptionsReference.Obligatoire);
        if (!obligatoires) continue;
        std::vector<unsigned char> article(description.TailleMemoire, 0);
        bool manquante = false;
        for (const std::uint32_t numero : table->TousLesNumeros()) {
            if (!table->Handle()->XiLireDans(numero, article.data())) continue;
            for (const TChampArticle& champ : description.Champs)
                if (ReferenceObligatoireManquante(Base, champ, article.data())) {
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
