#include "model/cours/OrdresZEF_RelationCoursSubstitut.h"

#include "database/NetBaseTrans.h"
#include "model/cours/AnnulationsCours.h"
#include "model/cours/OrdresAnnulationCours.h"
#include "model/semaines/SemainesPlaces.h"

namespace {

TNetRelationCoursSubstitut* SubstitutsDeSlotOrdre(int NumeroBase) {
    TNetRelationCoursSubstitut* t = TableDeSlot(HandlesRelationCoursSubstitut, NumeroBase);
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

class TGardeSubstitutsOrdre {
public:
    explicit TGardeSubstitutsOrdre(TNetRelationCoursSubstitut* Table) : table_(Table) {
        if (table_ != nullptr) table_->EmpilerCourant();
    }
    ~TGardeSubstitutsOrdre() {
        if (table_ != nullptr) table_->DepilerCourant();
    }
    TGardeSubstitutsOrdre(const TGardeSubstitutsOrdre&) = delete;
    TGardeSubstitutsOrdre& operator=(const TGardeSubstitutsOrdre&) = delete;

private:
    TNetRelationCoursSubstitut* table_;
};

// The weeks on which the course is still changed in that slot: cancelled, or taken over by a substitute.
std::uint64_t SemainesModifieesDeCoursOrdre(int NumeroBase, std::uint32_t Cours) {
    std::uint64_t mot = 0;
    if (const TNetRelationCoursSubstitut* s = SubstitutsDeSlotOrdre(NumeroBase))
        mot |= MotDomaine(s->DomaineSubstitue(Cours));
    if (const TNetAnnulationCours* a = TableDeSlot(HandlesAnnulationCours, NumeroBase); a != nullptr && a->Handle() != nullptr)
        for (const std::uint32_t n : a->AnnulationsDuCours(Cours)) {
            TArticleAnnulationCours annulation{};
            if (a->LireArticle(n, annulation)) mot |= MotDomaine(annulation.DomaineAnnulation);
        }
    return mot & MotMasqueDomaine;
}

} // namespace

// ---- Creation ----

TOrdreCreerRelationCoursSubstitut::TOrdreCreerRelationCoursSubstitut(int NumeroBase, std::uint32_t Normal,
                                                                     std::uint32_t Substitut,
                                                                     const TDomaine& Semaines)
    : TOrdreEmploiDuTemps(NumeroBase), Normal(Normal), Substitut(Substitut), Semaines(Semaines) {}

void TOrdreCreerRelationCoursSubstitut::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireRequete(F);
    EcrireEntier(F, IdentDeCoursOrdre(Normal));
    EcrireEntier(F, IdentDeCoursOrdre(Substitut));
    EcrireDomaine(F, Semaines);
}

void TOrdreCreerRelationCoursSubstitut::LireRequete(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireRequete(F);
    Normal = NumeroDeCoursOrdre(LireEntier(F));
    Substitut = NumeroDeCoursOrdre(LireEntier(F));
    Semaines = LireDomaine(F);
}

void TOrdreCreerRelationCoursSubstitut::EcrireReponse(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireReponse(F);
    std::uint32_t ident = 0;
    if (const TNetRelationCoursSubstitut* t = SubstitutsDeSlotOrdre(NumeroBase())) t->IdentDeNumero(Relation, ident);
    EcrireEntier(F, ident);
}

void TOrdreCreerRelationCoursSubstitut::LireReponse(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireReponse(F);
    const std::uint32_t ident = LireEntier(F);
    Relation = 0;
    if (const TNetRelationCoursSubstitut* t = SubstitutsDeSlotOrdre(NumeroBase()); t != nullptr && ident != 0)
        t->NumeroDIdent(ident, Relation);
}

IResultat TOrdreCreerRelationCoursSubstitut::Traiter() {
    Relation = 0;
    TNetRelationCoursSubstitut* relations = SubstitutsDeSlotOrdre(NumeroBase());
    const TNetCours* cours = TableCoursOrdre();
    if (relations == nullptr || cours == nullptr || !cours->CoursExiste(Normal) || !cours->CoursExiste(Substitut))
        return std::make_shared<TErreurArticleInexistant>();
    if ((MotDomaine(Semaines) & MotMasqueDomaine) == 0) return std::make_shared<TErreurArgumentsInvalides>();
    TGardeSubstitutsOrdre garde(relations);
    TArticleRelationCoursSubstitut& tampon = relations->Courant();
    tampon = TArticleRelationCoursSubstitut{};
    tampon.NumeroCoursNormal = Normal;
    tampon.NumeroCoursSubstitut = Substitut;
    tampon.Domaine = Semaines;
    IResultat r = CreerRelationCoursSubstitutAcces(Acces());
    if (!EstEchec(r)) Relation = relations->Handle()->XiNumeroCourant();
    return r;
}

// ---- Change of weeks ----

TOrdreModifierDomaineRelationsCoursSubstitut::TOrdreModifierDomaineRelationsCoursSubstitut(
    int NumeroBase, std::vector<std::uint32_t> Relations, const TDomaine& SemainesRetirees,
    const TDomaine& SemainesAjoutees)
    : TOrdreEmploiDuTemps(NumeroBase), Relations(std::move(Relations)), SemainesRetirees(SemainesRetirees),
      SemainesAjoutees(SemainesAjoutees) {}

void TOrdreModifierDomaineRelationsCoursSubstitut::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireRequete(F);
    std::vector<std::uint32_t> idents(Relations.size(), 0);
    if (const TNetRelationCoursSubstitut* t = SubstitutsDeSlotOrdre(NumeroBase()))
        for (std::size_t i = 0; i < Relations.size(); ++i)
            t->IdentDeNumero(Relations[i], idents[i]);
    EcrireTableauCardinal(F, idents);
    EcrireDomaine(F, SemainesAjoutees);
    EcrireDomaine(F, SemainesRetirees);
}

void TOrdreModifierDomaineRelationsCoursSubstitut::LireRequete(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireRequete(F);
    LireTableauCardinal(F, Relations);
    const TNetRelationCoursSubstitut* t = SubstitutsDeSlotOrdre(NumeroBase());
    for (std::uint32_t& r : Relations) {
        std::uint32_t numero = 0;
        if (t == nullptr || r == 0 || !t->NumeroDIdent(r, numero)) numero = 0;
        r = numero;
    }
    SemainesAjoutees = LireDomaine(F);
    SemainesRetirees = LireDomaine(F);
}

IResultat TOrdreModifierDomaineRelationsCoursSubstitut::Traiter() {
    TNetRelationCoursSubstitut* relations = SubstitutsDeSlotOrdre(NumeroBase());
    INetBaseTables* base = Base();
    if (relations == nullptr || base == nullptr) return std::make_shared<TErreurArticleInexistant>();
    TGardeTransactionOrdre transaction(*base);
    TGardeSubstitutsOrdre garde(relations);
    for (const std::uint32_t numero : Relations) {
        if (numero == 0 || !relations->Handle()->XiLire(numero)) return std::make_shared<TErreurArticleInexistant>();
        TArticleRelationCoursSubstitut& tampon = relations->Courant();
        const std::uint32_t normal = tampon.NumeroCoursNormal;
        const std::uint32_t substitut = tampon.NumeroCoursSubstitut;
        const std::uint64_t ancien = MotDomaine(tampon.Domaine);
        const std::uint64_t retirees = ancien & MotDomaine(SemainesRetirees) & MotMasqueDomaine;
        const std::uint64_t nouveau =
            ((ancien & ~MotDomaine(SemainesRetirees)) | MotDomaine(SemainesAjoutees)) & MotMasqueDomaine;
        tampon.Domaine = DomaineDeMot(nouveau);
        IResultat r = nouveau != 0 ? ModifierRelationCoursSubstitutAcces(Acces())
                                   : SupprimerRelationCoursSubstitutAcces(Acces());
        if (EstEchec(r)) return r;
        if (retirees == 0) continue;
        if (const auto& etiquettes = SuppressionEtiquettesCoursSemaines()) {
            // The normal course keeps its label on the weeks it is still changed.
            const std::uint64_t normalLibere = retirees & ~SemainesModifieesDeCoursOrdre(NumeroBase(), normal);
            if (normalLibere != 0)
                if (IResultat e = etiquettes(NumeroBase(), normal, DomaineDeMot(normalLibere)); EstEchec(e)) return e;
            if (IResultat e = etiquettes(NumeroBase(), substitut, DomaineDeMot(retirees)); EstEchec(e)) return e;
        }
    }
    transaction.Valider();
    return {};
}
