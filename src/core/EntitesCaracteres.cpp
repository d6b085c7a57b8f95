#include "core/EntitesCaracteres.h"

#include "core/Dictionnaire.h"

#include <algorithm>

namespace {

std::function<QString(const QString&)>& TraductionEntites() {
    static std::function<QString(const QString&)> traduction;
    return traduction;
}

// Fills a message pattern: "%0:s", "%1:d" take the argument of that index, "%s" and "%d" the next
// one in turn, "%%" gives "%". A single pass, so arguments are never read as patterns.
QString FormaterMessage(const QString& modele, const QStringList& arguments) {
    QString texte;
    int suivant = 0;
    const qsizetype n = modele.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (modele[i] != u'%' || i + 1 >= n) {
            texte += modele[i];
            continue;
        }
        if (modele[i + 1] == u'%') {
            texte += u'%';
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        int indice = -1;
        if (modele[j].isDigit()) {
            int valeur = 0;
            while (j < n && modele[j].isDigit() && valeur < 1000)
                valeur = valeur * 10 + modele[j++].digitValue();
            if (j < n && modele[j] == u':') {
                indice = valeur;
                ++j;
            } else {
                texte += modele[i];
                continue;
            }
        }
        if (j < n && (modele[j] == u's' || modele[j] == u'd')) {
            if (indice < 0) indice = suivant;
            suivant = indice + 1;
            if (indice < arguments.size()) texte += arguments[indice];
            i = j;
        } else {
            texte += modele[i];
        }
    }
    return texte;
}

[[noreturn]] void Lever(const QString& modele, const QStringList& arguments) {
    const auto& traduction = TraductionEntites();
    QString motif;
    if (traduction) {
        motif = traduction(modele);
    } else {
        // The language pack's text for the French message, else the message as written.
        motif = Traduire(modele);
        if (motif.isEmpty()) motif = modele;
    }
    throw EConversionEntite(FormaterMessage(motif, arguments));
}

[[noreturn]] void LeverNonTerminee(const QString& texte, qsizetype positionEsperluette) {
    Lever(QStringLiteral("Une entité n'est pas terminée dans la chaîne '%0:s' à la position %1:d"),
          {texte, QString::number(positionEsperluette + 1)});
}

[[noreturn]] void LeverInvalide(const QString& corps, const QString& texte, qsizetype positionEsperluette) {
    Lever(QStringLiteral("L'entité '&#%0:s;' est invalide, chaîne '%1:s', position %2:d"),
          {corps, texte, QString::number(positionEsperluette + 1)});
}

// The code of a numeric entity's body (between "&#" and ";"): decimal digits, or "x" and
// hexadecimal digits; from 0 to 65535.
bool LireCode(QStringView corps, quint32& code) {
    int base = 10;
    if (!corps.isEmpty() && (corps[0] == u'x' || corps[0] == u'X')) {
        base = 16;
        corps = corps.mid(1);
    }
    if (corps.isEmpty()) return false;
    quint32 valeur = 0;
    for (const QChar c : corps) {
        int chiffre = -1;
        if (c >= u'0' && c <= u'9')
            chiffre = c.unicode() - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            chiffre = c.unicode() - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            chiffre = c.unicode() - u'A' + 10;
        if (chiffre < 0) return false;
        valeur = valeur * base + chiffre;
        if (valeur > 65535) return false;
    }
    code = valeur;
    return true;
}

struct EntiteNommee {
    quint16 code;
    const char* nom;
};

// HTML 4.01 character entity references beyond the four shared ones: Latin-1, symbols and Greek
// letters, then the special characters.
constexpr EntiteNommee EntitesHtml401[] = {
    {160, "nbsp"},    {161, "iexcl"},    {162, "cent"},    {163, "pound"},   {164, "curren"},
    {165, "yen"},     {166, "brvbar"},   {167, "sect"},    {168, "uml"},     {169, "copy"},
    {170, "ordf"},    {171, "laquo"},    {172, "not"},     {173, "shy"},     {174, "reg"},
    {175, "macr"},    {176, "deg"},      {177, "plusmn"},  {178, "sup2"},    {179, "sup3"},
    {180, "acute"},   {181, "micro"},    {182, "para"},    {183, "middot"},  {184, "cedil"},
    {185, "sup1"},    {186, "ordm"},     {187, "raquo"},   {188, "frac14"},  {189, "frac12"},
    {190, "frac34"},  {191, "iquest"},   {192, "Agrave"},  {193, "Aacute"},  {194, "Acirc"},
    {195, "Atilde"},  {196, "Auml"},     {197, "Aring"},   {198, "AElig"},   {199, "Ccedil"},
    {200, "Egrave"},  {201, "Eacute"},   {202, "Ecirc"},   {203, "Euml"},    {204, "Igrave"},
    {205, "Iacute"},  {206, "Icirc"},    {207, "Iuml"},    {208, "ETH"},     {209, "Ntilde"},
    {210, "Ograve"},  {211, "Oacute"},   {212, "Ocirc"},   {213, "Otilde"},  {214, "Ouml"},
    {215, "times"},   {216, "Oslash"},   {217, "Ugrave"},  {218, "Uacute"},  {219, "Ucirc"},
    {220, "Uuml"},    {221, "Yacute"},   {222, "THORN"},   {223, "szlig"},   {224, "agrave"},
    {225, "aacute"},  {226, "acirc"},    {227, "atilde"},  {228, "auml"},    {229, "aring"},
    {230, "aelig"},   {231, "ccedil"},   {232, "egrave"},  {233, "eacute"},  {234, "ecirc"},
    {235, "euml"},    {236, "igrave"},   {237, "iacute"},  {238, "icirc"},   {239, "iuml"},
    {240, "eth"},     {241, "ntilde"},   {242, "ograve"},  {243, "oacute"},  {244, "ocirc"},
    {245, "otilde"},  {246, "ouml"},     {247, "divide"},  {248, "oslash"},  {249, "ugrave"},
    {250, "uacute"},  {251, "ucirc"},    {252, "uuml"},    {253, "yacute"},  {254, "thorn"},
    {255, "yuml"},    {402, "fnof"},     {913, "Alpha"},   {914, "Beta"},    {915, "Gamma"},
    {916, "Delta"},   {917, "Epsilon"},  {918, "Zeta"},    {919, "Eta"},     {920, "Theta"},
    {921, "Iota"},    {922, "Kappa"},    {923, "Lambda"},  {924, "Mu"},      {925, "Nu"},
    {926, "Xi"},      {927, "Omicron"},  {928, "Pi"},      {929, "Rho"},     {931, "Sigma"},
    {932, "Tau"},     {933, "Upsilon"},  {934, "Phi"},     {935, "Chi"},     {936, "Psi"},
    {937, "Omega"},   {945, "alpha"},    {946, "beta"},    {947, "gamma"},   {948, "delta"},
    {949, "epsilon"}, {950, "zeta"},     {951, "eta"},     {952, "theta"},   {953, "iota"},
    {954, "kappa"},   {955, "lambda"},   {956, "mu"},      {957, "nu"},      {958, "xi"},
    {959, "omicron"}, {960, "pi"},       {961, "rho"},     {962, "sigmaf"},  {963, "sigma"},
    {964, "tau"},     {965, "upsilon"},  {966, "phi"},     {967, "chi"},     {968, "psi"},
    {969, "omega"},   {977, "thetasym"}, {978, "upsih"},   {982, "piv"},     {8226, "bull"},
    {8230, "hellip"}, {8242, "prime"},   {8243, "Prime"},  {8254, "oline"},  {8260, "frasl"},
    {8472, "weierp"}, {8465, "image"},   {8476, "real"},   {8482, "trade"},  {8501, "alefsym"},
    {8592, "larr"},   {8593, "uarr"},    {8594, "rarr"},   {8595, "darr"},   {8596, "harr"},
    {8629, "crarr"},  {8656, "lArr"},    {8657, "uArr"},   {8658, "rArr"},   {8659, "dArr"},
    {8660, "hArr"},   {8704, "forall"},  {8706, "part"},   {8707, "exist"},  {8709, "empty"},
    {8711, "nabla"},  {8712, "isin"},    {8713, "notin"},  {8715, "ni"},     {8719, "prod"},
    {8721, "sum"},    {8722, "minus"},   {8727, "lowast"}, {8730, "radic"},  {8733, "prop"},
    {8734, "infin"},  {8736, "ang"},     {8743, "and"},    {8744, "or"},     {8745, "cap"},
    {8746, "cup"},    {8747, "int"},     {8756, "there4"}, {8764, "sim"},    {8773, "cong"},
    {8776, "asymp"},  {8800, "ne"},      {8801, "equiv"},  {8804, "le"},     {8805, "ge"},
    {8834, "sub"},    {8835, "sup"},     {8836, "nsub"},   {8838, "sube"},   {8839, "supe"},
    {8853, "oplus"},  {8855, "otimes"},  {8869, "perp"},   {8901, "sdot"},   {8968, "lceil"},
    {8969, "rceil"},  {8970, "lfloor"},  {8971, "rfloor"}, {9001, "lang"},   {9002, "rang"},
    {9674, "loz"},    {9824, "spades"},  {9827, "clubs"},  {9829, "hearts"}, {9830, "diams"},
    {338, "OElig"},   {339, "oelig"},    {352, "Scaron"},  {353, "scaron"},  {376, "Yuml"},
    {710, "circ"},    {732, "tilde"},    {8194, "ensp"},   {8195, "emsp"},   {8201, "thinsp"},
    {8204, "zwnj"},   {8205, "zwj"},     {8206, "lrm"},    {8207, "rlm"},    {8211, "ndash"},
    {8212, "mdash"},  {8216, "lsquo"},   {8217, "rsquo"},  {8218, "sbquo"},  {8220, "ldquo"},
    {8221, "rdquo"},  {8222, "bdquo"},   {8224, "dagger"}, {8225, "Dagger"}, {8240, "permil"},
    {8249, "lsaquo"}, {8250, "rsaquo"},  {8364, "euro"},
};
static_assert(std::size(EntitesHtml401) == 248);

} // namespace

void DefinirTraductionEntites(std::function<QString(const QString&)> traduction) {
    TraductionEntites() = std::move(traduction);
}

// ---------------------------------------------------------------------------------------------
// Tables

TEntitesSgml::TEntitesSgml() {
    Ajouter(34, QStringLiteral("&quot;"));
    Ajouter(38, QStringLiteral("&amp;"));
    Ajouter(60, QStringLiteral("&lt;"));
    Ajouter(62, QStringLiteral("&gt;"));
}

void TEntitesSgml::Ajouter(quint32 code, const QString& entite) {
    if (entites_.contains(code) || codes_.contains(entite)) return;
    entites_.insert(code, entite);
    codes_.insert(entite, code);
}

QString TEntitesSgml::Entite(quint32 code) const {
    return entites_.value(code);
}

bool TEntitesSgml::ChercherCode(const QString& entite, quint32& code) const {
    const auto it = codes_.constFind(entite);
    if (it == codes_.cend()) return false;
    code = it.value();
    return true;
}

QString TEntitesSgml::EntiteDeCaractere(quint32 code) const {
    const auto it = entites_.constFind(code);
    if (it != entites_.cend()) return it.value();
    return QStringLiteral("&#%1;").arg(code);
}

QString TEntitesSgml::EntitesNommeesVersNumeriques(const QString& texte) const {
    QString resultat;
    qsizetype copie = 0;
    qsizetype recherche = 0;
    for (;;) {
        const qsizetype esperluette = texte.indexOf(u'&', recherche);
        if (esperluette < 0) {
            resultat += QStringView(texte).mid(copie);
            return resultat;
        }
        const qsizetype pointVirgule = texte.indexOf(u';', esperluette + 1);
        if (pointVirgule < 0) LeverNonTerminee(texte, esperluette);
        if (esperluette + 1 < texte.size() && texte[esperluette + 1] == u'#') {
            const QString corps = texte.mid(esperluette + 2, pointVirgule - esperluette - 2);
            quint32 code = 0;
            if (!LireCode(corps, code)) LeverInvalide(corps, texte, esperluette);
        } else {
            const QString entite = texte.mid(esperluette, pointVirgule - esperluette + 1);
            quint32 code = 0;
            if (!ChercherCode(entite, code)) Lever(QStringLiteral("L'entité '%s' est inconnue"), {entite});
            resultat += QStringView(texte).mid(copie, esperluette - copie);
            resultat += QStringLiteral("&#%1;").arg(code);
            copie = pointVirgule + 1;
        }
        recherche = pointVirgule + 1;
    }
}

QString TEntitesSgml::EntitesNumeriquesVersNommees(const QString& texte) const {
    QString resultat;
    qsizetype copie = 0;
    qsizetype recherche = 0;
    for (;;) {
        const qsizetype debut = texte.indexOf(QStringLiteral("&#"), recherche);
        if (debut < 0) {
            resultat += QStringView(texte).mid(copie);
            return resultat;
        }
        const qsizetype pointVirgule = texte.indexOf(u';', debut + 2);
        if (pointVirgule < 0) LeverNonTerminee(texte, debut);
        const QString corps = texte.mid(debut + 2, pointVirgule - debut - 2);
        quint32 code = 0;
        if (!LireCode(corps, code)) LeverInvalide(corps, texte, debut);
        const QString entite = Entite(code);
        if (!entite.isEmpty()) {
            resultat += QStringView(texte).mid(copie, debut - copie);
            resultat += entite;
            copie = pointVirgule + 1;
        }
        recherche = pointVirgule + 1;
    }
}

TEntitesXml::TEntitesXml() {
    Ajouter(39, QStringLiteral("&apos;"));
}

TEntitesHtml::TEntitesHtml() {
    for (const EntiteNommee& e : EntitesHtml401)
        Ajouter(e.code, u'&' + QLatin1StringView(e.nom) + u';');
}

const TEntitesHtml& EntitesHtmlParDefaut() {
    static const TEntitesHtml table;
    return table;
}

// ---------------------------------------------------------------------------------------------
// Conversions

QString DecoderEntites(const QString& texte, const TEntitesSgml& table, bool garderAscii) {
    // From here on every "&" starts a checked numeric entity.
    const QString t = table.EntitesNommeesVersNumeriques(texte);
    QString resultat;
    resultat.reserve(t.size());
    bool garde = false;
    qsizetype i = 0;
    while (i < t.size()) {
        if (t[i] != u'&') {
            resultat += t[i++];
            continue;
        }
        const qsizetype pointVirgule = t.indexOf(u';', i);
        quint32 code = 0;
        LireCode(QStringView(t).mid(i + 2, pointVirgule - i - 2), code);
        if (garderAscii && code < 128) {
            resultat += QStringView(t).mid(i, pointVirgule - i + 1);
            garde = true;
        } else {
            resultat += QChar(static_cast<char16_t>(code));
        }
        i = pointVirgule + 1;
    }
    return garde ? table.EntitesNumeriquesVersNommees(resultat) : resultat;
}

QString EncoderEntitesPourEncodage(const QString& texte, EEncodage encodage, const TEntitesSgml& table) {
    QString t = texte;
    for (;;) {
        const QString retour = FiltrerParEncodage(t, encodage);
        if (retour == t) return t;
        const qsizetype n = std::min(t.size(), retour.size());
        qsizetype i = 0;
        while (i < n && t[i] == retour[i])
            ++i;
        if (i >= t.size()) return t;
        // A surrogate pair is one character: its entity carries the code point.
        QString caractere = t.mid(i, 1);
        quint32 code = t[i].unicode();
        if (t[i].isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate()) {
            caractere = t.mid(i, 2);
            code = QChar::surrogateToUcs4(t[i], t[i + 1]);
        }
        // Every encoding offered holds ASCII, of which entities are made; stop rather than loop.
        if (code < 128) return t;
        t.replace(caractere, table.EntiteDeCaractere(code));
    }
}

QString EchapperXml(const QString& texte, bool avecGuillemets) {
    QString t = texte;
    t.replace(u'&', QStringLiteral("&amp;"));
    t.replace(u'<', QStringLiteral("&lt;"));
    t.replace(u'>', QStringLiteral("&gt;"));
    if (avecGuillemets) t.replace(u'"', QStringLiteral("&quot;"));
    return t;
}

QString SautsDeLigneEnHtml(const QString& texte) {
    QString t = texte;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("<br>\r\n"));
    return t;
}

QString FinDeLigne(TypeFinDeLigne type) {
    switch (type) {
    case FinDeLigneLf:
        return QStringLiteral("\n");
    case FinDeLigneCr:
        return QStringLiteral("\r");
    default:
        return QStringLiteral("\r\n");
    }
}

QString NormaliserFinsDeLigne(const QString& texte, TypeFinDeLigne type) {
    QString t = texte;
    switch (type) {
    case FinDeLigneCrLf:
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        t.replace(u'\r', u'\n');
        t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        break;
    case FinDeLigneLf:
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        t.replace(u'\r', u'\n');
        break;
    case FinDeLigneCr:
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
        t.replace(u'\n', u'\r');
        break;
    }
    return t;
}

namespace {

// One line without line break, cut into lines of at most `largeur` characters.
void CouperLigne(QStringView ligne, int largeur, const QString& separateur, QString& resultat) {
    while (ligne.size() > largeur) {
        qsizetype coupure = largeur;
        for (qsizetype p = largeur; p >= 1; --p) {
            if (ligne[p - 1] == u' ') {
                coupure = p;
                break;
            }
        }
        resultat += ligne.left(coupure);
        resultat += separateur;
        ligne = ligne.mid(coupure);
    }
    resultat += ligne;
}

} // namespace

QString CouperLignes(const QString& texte, int largeur, TypeFinDeLigne type) {
    largeur = std::max(largeur, 1);
    if (texte.size() <= largeur) return texte;
    const QString separateur = FinDeLigne(type);
    QString resultat;
    qsizetype debut = 0;
    for (;;) {
        const qsizetype fin = texte.indexOf(separateur, debut);
        if (fin < 0) {
            CouperLigne(QStringView(texte).mid(debut), largeur, separateur, resultat);
            return resultat;
        }
        CouperLigne(QStringView(texte).mid(debut, fin - debut), largeur, separateur, resultat);
        resultat += separateur;
        debut = fin + separateur.size();
    }
}

int NombreFinsDeLigne(const QString& texte, TypeFinDeLigne type) {
    const QString separateur = FinDeLigne(type);
    int nombre = 0;
    qsizetype position = texte.indexOf(separateur);
    while (position >= 0) {
        ++nombre;
        position = texte.indexOf(separateur, position + 1);
    }
    return nombre;
}
