#include "database/BasesUtilisateursZEF.h"

#include "core/Dictionnaire.h"
#include "core/Textes.h"
#include "database/BasesOuvertes.h"
#include "database/NetUtilisateurs.h"
#include "database/OrdresZEF_BasesUtilisateurs.h"
#include "database/WinNetBase.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

const QString CodeENT = QStringLiteral("ENT");

std::shared_ptr<IDlgVerificationMDP>& Dialogue() {
    static std::shared_ptr<IDlgVerificationMDP> d;
    return d;
}
std::function<void(int)>& Attente() {
    static std::function<void(int)> a;
    return a;
}
int& Echecs() {
    static int n = 0;
    return n;
}
std::shared_ptr<IEcranLogin>& Ecran() {
    static std::shared_ptr<IEcranLogin> e;
    return e;
}
std::function<void(TInfoUtilisateurLogue&)>& Gestionnaire() {
    static std::function<void(TInfoUtilisateurLogue&)> g;
    return g;
}

bool Succes(const IResultat& r) {
    return !(r && r->EstErreur());
}

} // namespace

// ---- Reserved names ----

QString BUDefautCodeCPE() {
    return QStringLiteral("CE");
}
QString BUDefautCodeSurveillant() {
    return QStringLiteral("SU");
}
QString BUDefautCodeConseiller() {
    return QStringLiteral("CO");
}
QString BUDefautNomGroupeCPE() {
    return QStringLiteral("CPE");
}
QString BUDefautNomGroupeSurveillant() {
    return QStringLiteral("Surveillants");
}
QString BUDefautNomGroupeConseiller() {
    return QStringLiteral("Conseiller d'orientation");
}
QString BUDefautNomGroupeEncadrement() {
    return QStringLiteral("Encadrement social");
}
QString BUDefautNomGroupeModeDeConsultation1() {
    return QStringLiteral("Consultation mode 1");
}
QString BUDefautNomGroupeModeDeConsultation2() {
    return QStringLiteral("Consultation mode 2");
}

// ---- Prompt ----

void DefinirDlgVerificationMDP(std::shared_ptr<IDlgVerificationMDP> dialogue) {
    Dialogue() = std::move(dialogue);
}

void DefinirAttenteApresEchec(std::function<void(int)> attente) {
    Attente() = std::move(attente);
}

int DelaiApresEchec(int nombreEchecs) {
    if (nombreEchecs <= 0) return 0;
    const int n = std::min(nombreEchecs, 6);
    return std::min(1000 << (n - 1), 30000);
}

int EchecsConsecutifsMotDePasse() {
    return Echecs();
}

bool VerifierMotDePasse(const QString& titre, const TypeMotDePasseCrypte& attendu, const QString& propose,
                        int essais, bool accepterSiEgal) {
    if (accepterSiEgal &&
        (EstMotDePasseVide(attendu) ? propose.isEmpty() : VerifierMotDePasse(attendu, propose)))
        return true;
    const std::shared_ptr<IDlgVerificationMDP> dialogue = Dialogue();
    if (!dialogue) return false;
    const QString caption = titre.isEmpty() ? Traduire(QStringLiteral("NetUserTitreFenetre")) : titre;
    QString champ = propose;
    for (int i = 0; i < std::max(essais, 1); ++i) {
        if (!dialogue->Executer(caption, champ)) return false;
        const QString saisi = champ;
        champ.clear();
        // An empty field never matches: a base without password does not reach the prompt.
        if (!EstMotDePasseVide(attendu) && VerifierMotDePasse(attendu, saisi)) {
            Echecs() = 0;
            return true;
        }
        dialogue->AfficherMessageAvecDelai(QStringLiteral("Mot de passe incorrect!"), 2500);
        AttendreApresEchecMotDePasse();
    }
    return false;
}

void AttendreApresEchecMotDePasse() {
    const int delai = DelaiApresEchec(++Echecs());
    if (Attente())
        Attente()(delai);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(delai));
}

void OublierEchecsMotDePasse() {
    Echecs() = 0;
}

void DefinirEcranLogin(std::shared_ptr<IEcranLogin> ecran) {
    Ecran() = std::move(ecran);
}

// ---- Logged users ----

void DefinirGestionnaireUtilisateurLogue(std::function<void(TInfoUtilisateurLogue&)> gestionnaire) {
    Gestionnaire() = std::move(gestionnaire);
}

bool TInfoUtilisateurLogueZeF::Attacher(TBaseUtilisateur& base, bool activer) {
    const bool r = TInfoUtilisateurLogue::Attacher(base, activer);
    Actualiser();
    return r;
}

void TInfoUtilisateurLogueZeF::Actualiser() {
    if (NumeroAttache() == NumeroBaseUtilisateurApplication)
        AffecterModeFonctionnement(EstConnecte() && NiveauAcces() != NiveauConsultation ? MF_Modification
                                                                                        : MF_Consultation);
    if (const auto g = Gestionnaire()) g(*this);
}

TInfoUtilisateurLocalZeF::TInfoUtilisateurLocalZeF(TBaseUtilisateur* base, bool nonIdentifie, int genre)
    : TInfoUtilisateurLogueZeF(base, genre), nonIdentifie_(nonIdentifie) {}

bool TInfoUtilisateurLocalZeF::Identifier() {
    IdentifierUtilisateur(Infos());
    return true;
}

std::shared_ptr<TInfoUtilisateurLogue> CreerUtilisateurLogue(TBaseUtilisateur& base, int genre, bool activer,
                                                             TypeNiveauAcces niveau) {
    TInfoUtilisateurLogue modele(&base, genre);
    TypeInfoConnexion infos;
    modele.LireInfos(infos);
    infos.NiveauAcces = niveau;
    auto logue = std::make_shared<TInfoUtilisateurLogueZeF>(&base, infos);
    logue->Attacher(base, activer);
    return logue;
}

// ---- Product rules ----

template <class B> void TBaseUtilisateurProduitZEF<B>::CreerProfilsParDefaut(bool vide) {
    TypeArticleProfilServeur profil;
    if (!vide && BasesUtilisateurs().ChercherProfil(NomProfilParDefaut(), profil)) return;
    BasesUtilisateurs().CreerProfil(NomProfilParDefaut(), profil);
}

template <class B> void TBaseUtilisateurProduitZEF<B>::CreerGroupesParDefaut(bool vide) {
    B::CreerGroupesParDefaut(vide);
}

template <class B> void TBaseUtilisateurProduitZEF<B>::CreerGroupesConsultation() {
    for (const QString& nom :
         {BUDefautNomGroupeModeDeConsultation1(), BUDefautNomGroupeModeDeConsultation2()}) {
        TypeArticleGroupeUtilisateurs groupe;
        if (this->ChercherGroupeParNom(nom, groupe)) continue;
        if (!this->CreerGroupe(nom, groupe)) continue;
        groupe.Genre = GenreGroupeModeConsultation;
        groupe.Drapeau = 0;
        std::fill(std::begin(groupe.Autorisations), std::end(groupe.Autorisations), 0);
        this->ModifierGroupe(groupe);
    }
}

template <class B> void TBaseUtilisateurProduitZEF<B>::CreerAffectationsParDefaut(bool) {
    AffecterGroupesParDefaut();
}

template <class B> void TBaseUtilisateurProduitZEF<B>::AffecterGroupesParDefaut() {
    const std::uint32_t profil = IdentProfilParDefaut();
    if (!profil) return;
    for (const std::uint32_t ident : this->ListerUtilisateurs()) {
        TypeArticleUtilisateur utilisateur;
        if (!this->LireUtilisateur(ident, utilisateur)) continue;
        const QString code = CodeVersTexte(utilisateur.Code);
        QString nom;
        bool avecGroupe = true; // the administration group's name may be empty (no language module)
        if (code == CodeSuperviseur || code == CodeEnseignants || code == CodeENT)
            nom = BasesUtilisateurs().NomGroupeAdministration();
        else if (code == BUDefautCodeCPE())
            nom = BUDefautNomGroupeCPE();
        else if (code == BUDefautCodeSurveillant())
            nom = BUDefautNomGroupeSurveillant();
        else if (code == BUDefautCodeConseiller())
            nom = BUDefautNomGroupeConseiller();
        else
            avecGroupe = false;
        TypeArticleGroupeUtilisateurs groupe;
        if (avecGroupe && this->ChercherGroupeParNom(nom, groupe))
            this->AffecterGroupe(utilisateur.Ident, groupe.Ident, profil);
    }
}

template <class B>
bool TBaseUtilisateurProduitZEF<B>::EstProfilReserve(const TypeArticleProfilServeur& a) const {
    return a.Nom.VersChaine() == NomProfilParDefaut();
}

template <class B>
bool TBaseUtilisateurProduitZEF<B>::EstUtilisateurReserve(const TypeArticleUtilisateur& a) const {
    const QString code = CodeVersTexte(a.Code);
    return code == BUDefautCodeCPE() || code == BUDefautCodeSurveillant() ||
           code == BUDefautCodeConseiller() || B::EstUtilisateurReserve(a);
}

template <class B>
bool TBaseUtilisateurProduitZEF<B>::EstGroupeReserve(const TypeArticleGroupeUtilisateurs& a) const {
    const QString nom = a.Nom.VersChaine();
    return nom == BUDefautNomGroupeCPE() || nom == BUDefautNomGroupeSurveillant() ||
           nom == BUDefautNomGroupeConseiller() || nom == BUDefautNomGroupeEncadrement() ||
           nom == BUDefautNomGroupeModeDeConsultation1() || nom == BUDefautNomGroupeModeDeConsultation2() ||
           B::EstGroupeReserve(a);
}

template <class B>
bool TBaseUtilisateurProduitZEF<B>::EstAffectationReservee(const TypeArticleAffectationUtilisateur& a) const {
    TypeArticleUtilisateur utilisateur;
    return this->LireUtilisateur(a.Utilisateur, utilisateur) && EstUtilisateurReserve(utilisateur);
}

template <class B> bool TBaseUtilisateurProduitZEF<B>::PeutModifierGenre(std::uint8_t genre) const {
    return genre != GenreProfil && B::PeutModifierGenre(genre);
}

template <class B>
bool TBaseUtilisateurProduitZEF<B>::PeutSupprimer(const TypeArticleBaseUtilisateur& a) const {
    if (!B::PeutSupprimer(a)) return false;
    if (a.Genre != GenreGroupe) return true;
    const QString nom = a.Groupe.Nom.VersChaine();
    return nom != BUDefautNomGroupeModeDeConsultation1() && nom != BUDefautNomGroupeModeDeConsultation2();
}

template <class B>
bool TBaseUtilisateurProduitZEF<B>::PeutModifierCode(const TypeArticleBaseUtilisateur& a) const {
    return B::PeutModifierCode(a) && !(a.Genre == GenreUtilisateur && EstCode(a.Utilisateur, CodeENT));
}

template <class B>
bool TBaseUtilisateurProduitZEF<B>::EstModifiable(const TypeArticleBaseUtilisateur& a) const {
    if (a.Genre != GenreUtilisateur) return B::EstModifiable(a);
    if (!PeutModifierGenre(a.Genre) || !PeutModifierCode(a)) return false;
    const QString code = CodeVersTexte(a.Utilisateur.Code);
    return !EstUtilisateurReserve(a.Utilisateur) || code == BUDefautCodeCPE() ||
           code == BUDefautCodeSurveillant() || code == BUDefautCodeConseiller();
}

template class TBaseUtilisateurProduitZEF<TBaseUtilisateurDApplication>;
template class TBaseUtilisateurProduitZEF<TBaseUtilisateurDeBase>;

// ---- Application's user base ----

namespace {

// The supervisor's record, when it exists.
bool Superviseur(const TBaseUtilisateur& base, TypeArticleUtilisateur& article) {
    return base.ChercherUtilisateurParCode(CodeSuperviseur, article) != 0;
}

std::shared_ptr<TInfoUtilisateurLogue> ResultatAdministrateur(TBaseUtilisateur& base, TypeNiveauAcces niveau,
                                                              bool reutiliser) {
    if (reutiliser) {
        if (niveau == NiveauNonIdentifie) return BasesUtilisateurs().UtilisateurNul();
        return base.UtilisateurLogue() ? base.UtilisateurLogue() : BasesUtilisateurs().UtilisateurNul();
    }
    if (niveau != NiveauNonIdentifie) return CreerUtilisateurLogue(base, 1, true, niveau);
    return CreerUtilisateurLogue(base, 0, false, NiveauNonIdentifie);
}

} // namespace

void TBaseUtilisateurDApplicationZEF::CreerGroupesParDefaut(bool vide) {
    TBaseUtilisateurProduitZEF::CreerGroupesParDefaut(vide);
    CreerGroupesConsultation();
}

std::shared_ptr<TInfoUtilisateurLogue>
TBaseUtilisateurDApplicationZEF::ConnecterSuperviseur(bool consultation) {
    TypeArticleUtilisateur superviseur;
    if (!Superviseur(*this, superviseur)) return CreerUtilisateurLogue(*this, 0, false, NiveauNonIdentifie);
    auto logue =
        CreerUtilisateurLogue(*this, 1, true, consultation ? NiveauConsultation : NiveauAdministration);
    if (consultation) logue->AffecterModeDemande(5);
    return logue;
}

std::shared_ptr<TInfoUtilisateurLogue>
TBaseUtilisateurDApplicationZEF::IdentifierAdministrateur(bool reutiliser, const QString& titre,
                                                          bool sansDemande) {
    TypeNiveauAcces niveau = NiveauNonIdentifie;
    TypeArticleUtilisateur superviseur;
    if (Superviseur(*this, superviseur)) {
        niveau = NiveauAdministration;
        const QString t =
            titre.isEmpty() ? Traduire(QStringLiteral("TitreLoginConnexionAdministrateur")) : titre;
        if (!sansDemande)
            niveau = VerifierMotDePasse(t, superviseur.MotDePasse, QString(), 3, false) ? NiveauAdministration
                                                                                        : NiveauNonIdentifie;
    }
    return ResultatAdministrateur(*this, niveau, reutiliser);
}

// ---- Base's user base ----

bool TBaseUtilisateurDeBaseZEF::EstProtegee() const {
    if (!BaseExiste(Numero())) return false;
    TypeArticleUtilisateur superviseur;
    return Superviseur(*this, superviseur) && !EstMotDePasseVide(superviseur.MotDePasse);
}

namespace {

template <class R> bool LireCourant(TNetXi* table, R& article) {
    return table && table->Handle() && table->Handle()->XiNumeroCourant() &&
           table->Handle()->XiLireDans(table->Handle()->XiNumeroCourant(), &article);
}

// Runs a unit order on the record of that identifier, the table's current record kept around it.
template <class O, class... A>
bool ExecuterSurIdent(TNetXi* table, std::uint8_t genre, TBaseUtilisateur& base, std::uint32_t ident,
                      A&&... arguments) {
    if (!table || !table->Handle()) return false;
    table->EmpilerCourant();
    bool ok = false;
    if (base.LireParIdent(ident, genre)) {
        O ordre(base.Numero(), ModeFaire, std::forward<A>(arguments)...);
        ordre.SetArticle(table->Handle()->XiNumeroCourant());
        ok = Succes(ordre.Executer());
    }
    table->DepilerCourant();
    return ok;
}

template <class O, class R> std::uint32_t CreerParOrdre(int slot, R& article) {
    O ordre(slot, ModeFaire, article);
    if (!Succes(ordre.Executer()) || !ordre.GetArticleCree()) return 0;
    if (TNetXi* table = ordre.Table()) table->Handle()->XiLireDans(ordre.GetArticleCree(), &article);
    return ordre.GetArticleCree();
}

template <class O, class R>
bool ModifierParOrdre(TNetXi* table, std::uint8_t genre, TBaseUtilisateur& base, R& article) {
    if (!table || !table->Handle()) return false;
    table->EmpilerCourant();
    bool ok = false;
    if (base.LireParIdent(article.Ident, genre)) {
        const std::uint32_t numero = table->Handle()->XiNumeroCourant();
        O ordre(base.Numero(), ModeFaire, article);
        ordre.SetArticle(numero);
        ok = Succes(ordre.Executer());
        if (ok) table->Handle()->XiLireDans(numero, &article);
    }
    table->DepilerCourant();
    return ok;
}

} // namespace

std::uint32_t TBaseUtilisateurDeBaseZEF::CreerUtilisateur(const QString& code,
                                                          TypeArticleUtilisateur& article) {
    InitialiserUtilisateur(article);
    TexteVersCode(article.Code, code);
    if (EstCode(article, CodeSuperviseur)) article.MotDePasseModifiable = 1;
    article.MotDePasse = TypeMotDePasseCrypte{};
    return CreerUtilisateurSurModele(article);
}
std::uint32_t TBaseUtilisateurDeBaseZEF::CreerUtilisateurSurModele(TypeArticleUtilisateur& article) {
    return CreerParOrdre<TOrdreCreerUtilisateurSurModele>(Numero(), article);
}
bool TBaseUtilisateurDeBaseZEF::ModifierUtilisateur(TypeArticleUtilisateur& article) {
    return ModifierParOrdre<TOrdreModifierUtilisateurSurModele>(TableUtilisateursDeSlot(Numero()),
                                                                GenreUtilisateur, *this, article);
}
bool TBaseUtilisateurDeBaseZEF::SupprimerUtilisateur(std::uint32_t ident) {
    return ExecuterSurIdent<TOrdreSupprimerUtilisateur>(TableUtilisateursDeSlot(Numero()), GenreUtilisateur,
                                                        *this, ident, false);
}
std::uint32_t TBaseUtilisateurDeBaseZEF::CreerGroupe(const QString& nom,
                                                     TypeArticleGroupeUtilisateurs& article) {
    InitialiserGroupe(article);
    article.Nom = nom;
    return CreerGroupeSurModele(article);
}
std::uint32_t TBaseUtilisateurDeBaseZEF::CreerGroupeSurModele(TypeArticleGroupeUtilisateurs& article) {
    return CreerParOrdre<TOrdreCreerGroupeUtilisateursSurModele>(Numero(), article);
}
bool TBaseUtilisateurDeBaseZEF::ModifierGroupe(TypeArticleGroupeUtilisateurs& article) {
    return ModifierParOrdre<TOrdreModifierGroupeUtilisateursSurModele>(
        TableGroupesUtilisateursDeSlot(Numero()), GenreGroupe, *this, article);
}
bool TBaseUtilisateurDeBaseZEF::SupprimerGroupe(std::uint32_t ident) {
    return ExecuterSurIdent<TOrdreSupprimerGroupeUtilisateurs>(TableGroupesUtilisateursDeSlot(Numero()),
                                                               GenreGroupe, *this, ident, false);
}
std::uint32_t TBaseUtilisateurDeBaseZEF::CreerAffectation(TypeArticleAffectationUtilisateur& article) {
    article.Valide = 1;
    return CreerParOrdre<TOrdreCreerAffectationUtilisateurSurModele>(Numero(), article);
}
bool TBaseUtilisateurDeBaseZEF::ModifierAffectation(TypeArticleAffectationUtilisateur& article) {
    return ModifierParOrdre<TOrdreModifierAffectationUtilisateurSurModele>(
        TableAffectationsUtilisateurDeSlot(Numero()), GenreAffectation, *this, article);
}
bool TBaseUtilisateurDeBaseZEF::SupprimerAffectation(std::uint32_t ident) {
    return ExecuterSurIdent<TOrdreSupprimerAffectationUtilisateur>(
        TableAffectationsUtilisateurDeSlot(Numero()), GenreAffectation, *this, ident, false);
}

std::shared_ptr<TInfoUtilisateurLogue>
TBaseUtilisateurDeBaseZEF::IdentifierAdministrateur(bool reutiliser, const QString& titre, bool sansDemande) {
    TypeNiveauAcces niveau = NiveauNonIdentifie;
    TypeArticleUtilisateur superviseur;
    if (Superviseur(*this, superviseur)) {
        niveau = NiveauAdministration;
        if (EstProtegee() && !sansDemande) {
            const QString t =
                titre.isEmpty() ? Traduire(QStringLiteral("TitreLoginConnexionAdministrateurDeBase")) : titre;
            niveau = VerifierMotDePasse(t, superviseur.MotDePasse, QString(), 3, false) ? NiveauAdministration
                                                                                        : NiveauNonIdentifie;
        }
    }
    return ResultatAdministrateur(*this, niveau, reutiliser);
}

std::shared_ptr<TInfoUtilisateurLogue> TBaseUtilisateurDeBaseZEF::ConnecterParDefaut(const QString& titre) {
    if (EstProtegee()) return IdentifierAdministrateur(false, titre, false);
    TypeArticleUtilisateur superviseur;
    if (Superviseur(*this, superviseur)) return CreerUtilisateurLogue(*this, 1, false, NiveauAdministration);
    return CreerUtilisateurLogue(*this, 0, false, NiveauNonIdentifie);
}

std::shared_ptr<TInfoUtilisateurLogue>
TBaseUtilisateurDeBaseVurezudavZEF::ConnecterParDefaut(const QString& titre) {
    if (!EstProtegee() || Numero() != 0) return TBaseUtilisateurDeBaseZEF::ConnecterParDefaut(titre);
    TInfoUtilisateurLocalZeF local(this, false, 1);
    const std::shared_ptr<IEcranLogin> ecran = Ecran();
    if (ecran && ecran->Executer(local)) {
        TypeInfoConnexion infos;
        local.LireInfos(infos);
        // The typed passwords never outlive the login.
        infos.MotDePasse = TypeMotDePasseCrypte{};
        infos.MotDePassePersonnel = TypeMotDePasseCrypte{};
        auto logue = std::make_shared<TInfoUtilisateurLogueZeF>(this, infos);
        logue->Attacher(*this, true);
        return logue;
    }
    return CreerUtilisateurLogue(*this, 0, false, NiveauNonIdentifie);
}

// ---- Access check ----

bool ConsultationSeulement(int slot) {
    if (slot < 0 || slot >= NumeroBaseUtilisateurApplication) return false;
    const auto base = BasesUtilisateurs().Base(slot);
    if (!base || !base->UtilisateurLogue()) return false;
    const TypeNiveauAcces niveau = base->UtilisateurLogue()->NiveauAcces();
    return niveau == NiveauConsultation || niveau == NiveauNonIdentifie;
}

namespace {

class TControleAccesUtilisateurs : public TControleAccesOrdres {
public:
    IResultat Verifier(const TOrdreReseau& ordre) const override {
        if (!ordre.EstModification()) return {};
        int slot = 0;
        if (const auto* requete = dynamic_cast<const TRequeteReseau*>(&ordre))
            if (const INetBaseTables* base = requete->GetBase(); base && base->NumeroSlot() >= 0)
                slot = base->NumeroSlot();
        if (ConsultationSeulement(slot)) return refus_.Verifier(ordre);
        // Any other order that changes a user table (a generic field order...) needs the administration
        // level too; the user orders check it themselves, with the case of one's own password.
        const auto* modal = dynamic_cast<const TOrdreDBReseauModal*>(&ordre);
        if (!modal || !modal->Table() || dynamic_cast<const TOrdreModifierUtilisateurSurModele*>(&ordre))
            return {};
        const QString table = modal->Table()->Nom();
        if (table != QLatin1String("UTILISATEUR") && table != QLatin1String("GROUPEUTILISATEURS") &&
            table != QLatin1String("AFFECTATIONUTILISATEUR"))
            return {};
        const auto base = BasesUtilisateurs().Base(slot);
        if (!base || !base->UtilisateurLogue() ||
            base->UtilisateurLogue()->NiveauAcces() == NiveauAdministration)
            return {};
        return std::make_shared<TErreur>(MessageGestionUtilisateursRefusee());
    }

private:
    TControleAccesConsultation refus_{[] { return true; }};
};

} // namespace

QString MessageGestionUtilisateursRefusee() {
    return QStringLiteral(
        "Modification impossible : la gestion des utilisateurs demande le niveau administration");
}

void InstallerControleAccesUtilisateurs() {
    DefinirControleAccesOrdres(std::make_shared<TControleAccesUtilisateurs>());
}

// ---- Start-up ----

void InstallerBasesUtilisateursZEF() {
    EnregistrerTablesUtilisateurs();
    EnregistrerReglesDependantsUtilisateurs();
    InstallerControleAccesUtilisateurs();
    TServicesBaseProgramme services = ServicesBaseProgramme();
    services.CreerBaseUtilisateurs = [](int slot) {
        if (slot < 0 || slot >= NumeroBaseUtilisateurApplication) return;
        BasesUtilisateurs().Enregistrer(std::make_shared<TBaseUtilisateurDeBaseVurezudavZEF>(slot), false);
    };
    services.LibererBaseUtilisateurs = [](int slot) {
        if (slot >= 0 && slot < NumeroBaseUtilisateurApplication && BasesUtilisateurs().Base(slot))
            BasesUtilisateurs().Retirer(slot);
    };
    services.BaseUtilisateursExiste = [](int slot) {
        return slot >= 0 && slot < NumeroBaseUtilisateurApplication &&
               BasesUtilisateurs().Base(slot) != nullptr;
    };
    services.GenreGroupeUtilisateurLogue = [] { return int(GenreGroupeUtilisateurLogue(-1)); };
    // The base may be used only when this login's user EstConnecte (checked just after).
    services.ConnecterBase = [](int slot) { ConnecterBase(slot, QString()); };
    services.UtilisateurLogueIdentifie = [](int slot) { return UtilisateurLogueDe(slot)->EstConnecte(); };
    services.NiveauAccesUtilisateurLogue = [](int slot) {
        return int(UtilisateurLogueDe(slot)->NiveauAcces());
    };
    DefinirServicesBaseProgramme(std::move(services));
}
