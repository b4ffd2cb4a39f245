// The site catalogue: every submenu, entry and separator in display order, with
// the web address each entry opens. Constant data, so nothing is built or read
// at start; the menu is made from it (see cataloguemenu.h).
#include "cataloguetree.h"

namespace quillfare {
namespace {

using Kind = TCatalogueNode::Kind;

constexpr TCatalogueNode entry(const char16_t *caption, const char16_t *target)
{
    return {Kind::Entry, caption, target, nullptr, 0, false, false};
}

// Shown among its sisters, opens nothing.
constexpr TCatalogueNode inert(const char16_t *caption)
{
    return {Kind::Entry, caption, nullptr, nullptr, 0, false, false};
}

constexpr TCatalogueNode separator()
{
    return {Kind::Separator, u"-", nullptr, nullptr, 0, false, false};
}

template <std::size_t N>
constexpr TCatalogueNode submenu(const char16_t *caption, const TCatalogueNode (&children)[N],
                                 bool checked = false, bool isDefault = false)
{
    static_assert(N <= UINT16_MAX);
    return {Kind::Submenu, caption, nullptr, children, std::uint16_t(N), checked, isDefault};
}

// Children come before their parents so that each array is defined before use.

// Farrowline &Club > Eje > Social > Social Networking
constexpr TCatalogueNode kMenu001[] = {
    entry(u"Face&Book", u"https://www.facebook.com/Tessavin"),
    entry(u"T&witter", u"https://twitter.com/"),
    entry(u"Google+", u"https://plus.google.com/"),
    entry(u"MySpace", u"https://myspace.com/"),
    entry(u"Bebo", u"https://bebo.com/"),
    entry(u"LinkedIn", u"https://www.linkedin.com/"),
    entry(u"Orkut", u"http://www.orkut.com/"),
    entry(u"Yammer", u"https://www.yammer.com/"),
    entry(u"Plurk", u"https://www.plurk.com/"),
    entry(u"Identi.ca", u"https://identi.ca/"),
    entry(u"TwitThat", u"http://twitthat.com/"),
    entry(u"FriedFeed", u"http://friendfeed.com/"),
    entry(u"Hyves", u"http://www.hyves.nl/"),
    entry(u"NetLog", u"http://www.netlog.com/"),
    entry(u"Plaxo Pulse", u"http://www.plaxo.com/pulse"),
};

// Farrowline &Club > Eje > Social > Instant Messaging
constexpr TCatalogueNode kMenu002[] = {
    entry(u"AIM", u"http://www.aim.com/"),
    entry(u"Yahoo Messenger", u"https://messenger.yahoo.com/"),
};

// Farrowline &Club > Eje > Social > E-Mail
constexpr TCatalogueNode kMenu003[] = {
    entry(u"Google Mail", u"https://mail.google.com/"),
    entry(u"Yahoo! Mail", u"https://mail.yahoo.com/"),
    entry(u"Hotmail", u"https://www.hotmail.com/"),
    entry(u"AOL mail", u"https://mail.aol.com/"),
    entry(u"Buzzster", u"http://www.buzzster.com/"),
};

// Farrowline &Club > Eje > Social > Blogging
constexpr TCatalogueNode kMenu004[] = {
    entry(u"WordPress", u"https://wordpress.com/"),
    entry(u"Blogger", u"https://www.blogger.com/"),
    entry(u"TypePad", u"https://www.typepad.com/"),
    entry(u"LiveJournal", u"https://www.livejournal.com/"),
};

// Farrowline &Club > Eje > Social > Tumblelogs
constexpr TCatalogueNode kMenu005[] = {
    entry(u"Posterous", u"http://posterous.com/"),
    entry(u"Tumblr", u"https://www.tumblr.com/"),
    entry(u"Soup.io", u"http://www.soup.io/"),
};

// Farrowline &Club > Eje > Social > URL Shorteners
constexpr TCatalogueNode kMenu006[] = {
    entry(u"Bit.ly", u"https://bitly.com/"),    entry(u"Clicky.me", u"http://clicky.me/"),
    entry(u"Is.gd", u"https://is.gd/"),         entry(u"Su.pr", u"http://su.pr/"),
    entry(u"TinyUrl", u"https://tinyurl.com/"),
};

// Farrowline &Club > Eje > Social > Bookmarking
constexpr TCatalogueNode kMenu007[] = {
    entry(u"Delicious", u"http://del.icio.us/"),
    entry(u"Google Bookmarks", u"https://www.google.com/bookmarks/"),
    entry(u"StumbleUpon", u"http://www.stumbleupon.com/"),
    entry(u"EverNote", u"https://evernote.com/"),
    entry(u"Pinterest", u"https://www.pinterest.com/"),
    entry(u"Quora", u"https://www.quora.com/"),
    entry(u"Netvibes Share", u"http://www.netvibes.com/share"),
    entry(u"Stumpedia", u"http://www.stumpedia.com/"),
    entry(u"Box.net", u"https://www.box.com/"),
    entry(u"Diigo", u"https://www.diigo.com/"),
    entry(u"Shareaholic Archive", u"https://www.shareaholic.com/"),
    entry(u"Amazon Universal Registry", u"https://www.amazon.com/wishlist/universal"),
    entry(u"PinBoard.in", u"https://pinboard.in/"),
    entry(u"Izeby", u"http://www.izeby.com/"),
    entry(u"Kaboodle", u"http://www.kaboodle.com/"),
    entry(u"Ning", u"https://www.ning.com/"),
    entry(u"We Heart It", u"https://weheartit.com/"),
    entry(u"DiigoLet", u"https://www.diigo.com/tools/diigolet"),
    entry(u"Bitacoras", u"https://bitacoras.com/"),
    entry(u"BlinkList", u"http://www.blinklist.com/"),
    entry(u"BlogEngage", u"http://www.blogengage.com/"),
    entry(u"BlogMarks", u"http://blogmarks.net/"),
    entry(u"CiteULike", u"http://www.citeulike.org/"),
    entry(u"Connotea", u"http://www.connotea.org/"),
    entry(u"DZone", u"https://dzone.com/"),
    entry(u"Faves", u"http://faves.com/"),
    entry(u"Folkd", u"http://www.folkd.com/"),
    entry(u"Hemidemi", u"http://www.hemidemi.com/"),
    entry(u"JumpTags", u"http://www.jumptags.com/"),
    entry(u"Menéame", u"https://www.meneame.net/"),
    entry(u"Netvouz", u"http://www.netvouz.com/"),
    entry(u"Squidoo", u"http://www.squidoo.com/"),
    entry(u"Technorati Favorites", u"http://technorati.com/faves"),
    entry(u"Wists", u"http://www.wists.com/"),
    entry(u"Yandex", u"https://yandex.com/"),
    entry(u"Yoolink", u"http://www.yoolink.fr/"),
};

// Farrowline &Club > Eje > Social > Social News
constexpr TCatalogueNode kMenu008[] = {
    entry(u"Digg", u"https://digg.com/"),
    entry(u"Reddit", u"https://www.reddit.com/"),
    entry(u"Techmeme", u"https://www.techmeme.com/"),
    entry(u"YC Hacker News", u"https://news.ycombinator.com/"),
    entry(u"Buzz Feed", u"https://www.buzzfeed.com/"),
    entry(u"Tipd", u"http://tipd.com/"),
    entry(u"Allvoices", u"http://www.allvoices.com/"),
    entry(u"Current", u"http://current.com/"),
    entry(u"Design float", u"http://www.designfloat.com/"),
    entry(u"Fark", u"https://www.fark.com/"),
    entry(u"NewsTrust", u"http://newstrust.net/"),
    entry(u"NewsVine", u"http://www.newsvine.com/"),
    entry(u"NowPublic", u"http://www.nowpublic.com/"),
    entry(u"ReadWriteWeb", u"https://readwrite.com/"),
    entry(u"Slashdot", u"https://slashdot.org/"),
};

// Farrowline &Club > Eje > Social > Tools
constexpr TCatalogueNode kMenu009[] = {
    entry(u"Instapaper", u"https://www.instapaper.com/"),
    entry(u"Hotsuite", u"https://www.hootsuite.com/"),
    entry(u"PrintFriedly", u"https://www.printfriendly.com/"),
    entry(u"SpringPad", u"http://springpad.com/"),
    entry(u"Boxee", u"http://www.boxee.tv/"),
    entry(u"Followup.cc", u"https://followup.cc/"),
    entry(u"Google Traslate", u"https://translate.google.com/"),
    entry(u"Ping.fm", u"http://ping.fm/"),
};

// Farrowline &Club > Eje > Social
constexpr TCatalogueNode kMenu010[] = {
    submenu(u"Social Networking", kMenu001),
    submenu(u"Instant Messaging", kMenu002),
    submenu(u"E-Mail", kMenu003),
    submenu(u"Blogging", kMenu004),
    submenu(u"Tumblelogs", kMenu005),
    submenu(u"URL Shorteners", kMenu006),
    submenu(u"Bookmarking", kMenu007),
    submenu(u"Social News", kMenu008),
    submenu(u"Tools", kMenu009),
};

// Farrowline &Club > Eje > &Economica
constexpr TCatalogueNode kMenu011[] = {
    entry(u"&Bancas", u"https://www.abm.org.mx/"),
    entry(u"Fondos", u"https://www.imf.org/es/Home"),
    entry(u"OCDE", u"https://www.oecd.org/"),
};

// Farrowline &Club > Eje > &Autoridad > America
constexpr TCatalogueNode kMenu012[] = {
    entry(u"CELAC",
          u"https://es.wikipedia.org/wiki/Comunidad_de_Estados_Latinoamericanos_y_Caribe%C3%B1os"),
    entry(u"SICA", u"https://www.sica.int/"),
};

// Farrowline &Club > Eje > &Autoridad > Asia
constexpr TCatalogueNode kMenu013[] = {
    entry(u"Union", u"https://asean.org/"),
};

// Farrowline &Club > Eje > &Autoridad > Africa
constexpr TCatalogueNode kMenu014[] = {
    entry(u"UA", u"https://au.int/"),
};

// Farrowline &Club > Eje > &Autoridad > Oceania
constexpr TCatalogueNode kMenu015[] = {
    entry(u"CommonWealth", u"https://thecommonwealth.org/"),
};

// Farrowline &Club > Eje > &Autoridad > Europa
constexpr TCatalogueNode kMenu016[] = {
    entry(u"UE", u"https://european-union.europa.eu/index_es"),
};

// Farrowline &Club > Eje > &Autoridad
constexpr TCatalogueNode kMenu017[] = {
    entry(u"Naciones Unidas", u"https://www.un.org/es/"),
    submenu(u"America", kMenu012),
    submenu(u"Asia", kMenu013),
    submenu(u"Africa", kMenu014),
    submenu(u"Oceania", kMenu015),
    submenu(u"Europa", kMenu016),
};

// Farrowline &Club > Eje > &Etica (Vennick) > Mx
constexpr TCatalogueNode kMenu018[] = {
    entry(u"Suprema Corte de Justicia", u"https://www.scjn.gob.mx/"),
};

// Farrowline &Club > Eje > &Etica (Vennick)
constexpr TCatalogueNode kMenu019[] = {
    entry(u"Corte Internacional de Justicia", u"https://www.icj-cij.org/"),
    entry(u"Corte Penal Internacional", u"https://www.icc-cpi.int/"),
    submenu(u"Mx", kMenu018),
};

// Farrowline &Club > Eje
constexpr TCatalogueNode kMenu020[] = {
    submenu(u"Social", kMenu010),
    submenu(u"&Economica", kMenu011),
    submenu(u"&Autoridad", kMenu017),
    submenu(u"&Etica (Vennick)", kMenu019),
};

// Farrowline &Club > F&unción > &Gobierno > AR
constexpr TCatalogueNode kMenu021[] = {
    entry(u"Argentina", u"https://www.argentina.gob.ar/"),
};

// Farrowline &Club > F&unción > &Gobierno > BE
constexpr TCatalogueNode kMenu022[] = {
    entry(u"Belgica", u"https://www.belgium.be/"),
};

// Farrowline &Club > F&unción > &Gobierno > BG
constexpr TCatalogueNode kMenu023[] = {
    entry(u"Bulgaria", u"https://www.gov.bg/"),
};

// Farrowline &Club > F&unción > &Gobierno > BO
constexpr TCatalogueNode kMenu024[] = {
    entry(u"Bolivia", u"https://www.presidencia.gob.bo/"),
};

// Farrowline &Club > F&unción > &Gobierno > BR
constexpr TCatalogueNode kMenu025[] = {
    entry(u"Brasil", u"https://www.gov.br/"),
};

// Farrowline &Club > F&unción > &Gobierno > CA
constexpr TCatalogueNode kMenu026[] = {
    entry(u"Canada", u"https://www.canada.ca/"),
};

// Farrowline &Club > F&unción > &Gobierno > CL
constexpr TCatalogueNode kMenu027[] = {
    entry(u"Chile", u"https://www.gob.cl/"),
};

// Farrowline &Club > F&unción > &Gobierno > CN
constexpr TCatalogueNode kMenu028[] = {
    entry(u"China", u"https://www.gov.cn/"),
};

// Farrowline &Club > F&unción > &Gobierno > CZ
constexpr TCatalogueNode kMenu029[] = {
    entry(u"Republica Checa", u"https://www.vlada.cz/"),
};

// Farrowline &Club > F&unción > &Gobierno > DE
constexpr TCatalogueNode kMenu030[] = {
    entry(u"Alemania", u"https://www.bundesregierung.de/"),
};

// Farrowline &Club > F&unción > &Gobierno > DK
constexpr TCatalogueNode kMenu031[] = {
    entry(u"Dinamarca", u"https://www.regeringen.dk/"),
};

// Farrowline &Club > F&unción > &Gobierno > ES
constexpr TCatalogueNode kMenu032[] = {
    entry(u"España", u"https://www.lamoncloa.gob.es/"),
};

// Farrowline &Club > F&unción > &Gobierno > FR
constexpr TCatalogueNode kMenu033[] = {
    entry(u"Francia", u"https://www.gouvernement.fr/"),
};

// Farrowline &Club > F&unción > &Gobierno > GB
constexpr TCatalogueNode kMenu034[] = {
    entry(u"Inglaterra", u"https://www.gov.uk/"),
};

// Farrowline &Club > F&unción > &Gobierno > GR
constexpr TCatalogueNode kMenu035[] = {
    entry(u"Grecia", u"https://www.primeminister.gr/"),
};

// Farrowline &Club > F&unción > &Gobierno > HK
constexpr TCatalogueNode kMenu036[] = {
    entry(u"Honk Kong", u"https://www.gov.hk/"),
};

// Farrowline &Club > F&unción > &Gobierno > IN
constexpr TCatalogueNode kMenu037[] = {
    entry(u"India", u"https://www.india.gov.in/"),
};

// Farrowline &Club > F&unción > &Gobierno > IS
constexpr TCatalogueNode kMenu038[] = {
    entry(u"Islandia", u"https://www.government.is/"),
};

// Farrowline &Club > F&unción > &Gobierno > JP
constexpr TCatalogueNode kMenu039[] = {
    entry(u"Japon", u"https://www.kantei.go.jp/"),
};

// Farrowline &Club > F&unción > &Gobierno > KR
constexpr TCatalogueNode kMenu040[] = {
    entry(u"Korea del Sur", u"https://www.korea.net/"),
};

// Farrowline &Club > F&unción > &Gobierno > MX > Gro
constexpr TCatalogueNode kMenu041[] = {
    entry(u"Estado de Guerrero", u"https://www.guerrero.gob.mx/"),
    entry(u"Acapulco", u"https://acapulco.gob.mx/"),
    entry(u"Ahuacuotzingo", u"https://es.wikipedia.org/wiki/Municipio_de_Ahuacuotzingo"),
    entry(u"Chilapa de Alvarez",
          u"https://es.wikipedia.org/wiki/Municipio_de_Chilapa_de_%C3%81lvarez"),
    entry(u"Chilpancingo de los Bravos", u"https://chilpancingo.gob.mx/"),
    entry(u"Tixtla", u"https://es.wikipedia.org/wiki/Municipio_de_Tixtla_de_Guerrero"),
};

// Farrowline &Club > F&unción > &Gobierno > MX > Mex
constexpr TCatalogueNode kMenu042[] = {
    entry(u"Estado de Mexico", u"https://edomex.gob.mx/"),
    entry(u"Distrito Federal", u"https://www.cdmx.gob.mx/"),
};

// Farrowline &Club > F&unción > &Gobierno > MX > Bc
constexpr TCatalogueNode kMenu043[] = {
    entry(u"Baja California", u"https://www.bajacalifornia.gob.mx/"),
};

// Farrowline &Club > F&unción > &Gobierno > MX
constexpr TCatalogueNode kMenu044[] = {
    entry(u"Estados Unidos Mexicanos", u"https://www.gob.mx/"),
    submenu(u"Gro", kMenu041),
    submenu(u"Mex", kMenu042),
    submenu(u"Bc", kMenu043),
};

// Farrowline &Club > F&unción > &Gobierno > PH
constexpr TCatalogueNode kMenu045[] = {
    entry(u"Filipinas", u"https://www.gov.ph/"),
};

// Farrowline &Club > F&unción > &Gobierno > PE
constexpr TCatalogueNode kMenu046[] = {
    entry(u"Peru", u"https://www.gob.pe/"),
};

// Farrowline &Club > F&unción > &Gobierno > RU
constexpr TCatalogueNode kMenu047[] = {
    entry(u"Rusia", u"http://government.ru/"),
};

// Farrowline &Club > F&unción > &Gobierno > TW
constexpr TCatalogueNode kMenu048[] = {
    entry(u"Taiwan", u"https://www.gov.tw/"),
};

// Farrowline &Club > F&unción > &Gobierno > US
constexpr TCatalogueNode kMenu049[] = {
    entry(u"Estados Unidos de America", u"https://www.usa.gov/"),
    entry(u"California", u"https://www.ca.gov/"),
};

// Farrowline &Club > F&unción > &Gobierno > VN
constexpr TCatalogueNode kMenu050[] = {
    entry(u"Vietnam", u"https://chinhphu.vn/"),
};

// Farrowline &Club > F&unción > &Gobierno
constexpr TCatalogueNode kMenu051[] = {
    entry(u"Idiomas", u"https://www.inali.gob.mx/"),
    submenu(u"AR", kMenu021),
    submenu(u"BE", kMenu022),
    submenu(u"BG", kMenu023),
    submenu(u"BO", kMenu024),
    submenu(u"BR", kMenu025),
    submenu(u"CA", kMenu026),
    submenu(u"CL", kMenu027),
    submenu(u"CN", kMenu028),
    submenu(u"CZ", kMenu029),
    submenu(u"DE", kMenu030),
    submenu(u"DK", kMenu031),
    submenu(u"ES", kMenu032),
    submenu(u"FR", kMenu033),
    submenu(u"GB", kMenu034),
    submenu(u"GR", kMenu035),
    submenu(u"HK", kMenu036),
    submenu(u"IN", kMenu037),
    submenu(u"IS", kMenu038),
    submenu(u"JP", kMenu039),
    submenu(u"KR", kMenu040),
    submenu(u"MX", kMenu044),
    submenu(u"PH", kMenu045),
    submenu(u"PE", kMenu046),
    submenu(u"RU", kMenu047),
    submenu(u"TW", kMenu048),
    submenu(u"US", kMenu049),
    submenu(u"VN", kMenu050),
};

// Farrowline &Club > F&unción > Finanza > MX
constexpr TCatalogueNode kMenu052[] = {
    entry(u"Banxico", u"https://www.banxico.org.mx/"),
};

// Farrowline &Club > F&unción > Finanza
constexpr TCatalogueNode kMenu053[] = {
    entry(u"Monedas", u"https://www.xe.com/es/"),
    submenu(u"MX", kMenu052),
};

// Farrowline &Club > F&unción > Artesania > MX
constexpr TCatalogueNode kMenu054[] = {
    entry(u"Chilapa", u"https://es.wikipedia.org/wiki/Chilapa_de_%C3%81lvarez"),
};

// Farrowline &Club > F&unción > Artesania
constexpr TCatalogueNode kMenu055[] = {
    entry(u"Simbolos", u"https://es.wikipedia.org/wiki/S%C3%ADmbolo"),
    submenu(u"MX", kMenu054),
};

// Farrowline &Club > F&unción > &Religión > MX > Nueva Era
constexpr TCatalogueNode kMenu056[] = {
    entry(u"&Nueva Era ", u"https://es.wikipedia.org/wiki/Nueva_era"),
};

// Farrowline &Club > F&unción > &Religión > MX > Catolicos
constexpr TCatalogueNode kMenu057[] = {
    entry(u"Arquidiocesis", u"https://arquidiocesismexico.org.mx/"),
    entry(u"Diócesis", u"https://cem.org.mx/"),
    entry(u"Parroquias", u"https://www.parroquias.org.mx/"),
};

// Farrowline &Club > F&unción > &Religión > MX
constexpr TCatalogueNode kMenu058[] = {
    submenu(u"Nueva Era", kMenu056),
    submenu(u"Catolicos", kMenu057),
};

// Farrowline &Club > F&unción > &Religión > Va
constexpr TCatalogueNode kMenu059[] = {
    entry(u"Nueva Era", u"https://www.vatican.va/roman_curia/pontifical_councils/interelg/"
                        u"documents/rc_pc_interelg_doc_20030203_new-age_sp.html"),
    entry(u"Vaticano", u"https://www.vatican.va/"),
};

// Farrowline &Club > F&unción > &Religión
constexpr TCatalogueNode kMenu060[] = {
    entry(u"Dioses", u"https://es.wikipedia.org/wiki/Dios"),
    submenu(u"MX", kMenu058),
    submenu(u"Va", kMenu059),
};

// Farrowline &Club > F&unción
constexpr TCatalogueNode kMenu061[] = {
    submenu(u"&Gobierno", kMenu051),
    submenu(u"Finanza", kMenu053),
    submenu(u"Artesania", kMenu055),
    submenu(u"&Religión", kMenu060),
};

// Farrowline &Club > Re&curso > &Ganadería
constexpr TCatalogueNode kMenu062[] = {
    entry(u"&Confederación", u"https://www.cnog.org.mx/"),
    entry(u"Ganadero", u"https://www.ganaderia.com/"),
};

// Farrowline &Club > Re&curso > &Avicultura
constexpr TCatalogueNode kMenu063[] = {
    entry(u"Unión &Nacional", u"https://una.org.mx/"),
    entry(u"Huevos San juan", u"https://www.sanjuan.com.mx/"),
    entry(u"Bachoco", u"https://www.bachoco.com.mx/"),
};

// Farrowline &Club > Re&curso > Agri&cultura
constexpr TCatalogueNode kMenu064[] = {
    entry(u"&InfoAgro", u"https://www.infoagro.com/"),
    entry(u"La Costeña", u"https://www.lacostena.com.mx/"),
    entry(u"Gruma", u"https://www.gruma.com/"),
};

// Farrowline &Club > Re&curso > &Psicultura
constexpr TCatalogueNode kMenu065[] = {
    entry(u"A&cuicola", u"https://www.panoramaacuicola.com/"),
    entry(u"Guaymex", u"http://www.guaymex.com/"),
    entry(u"Bonafont", u"https://www.bonafont.com.mx/"),
    entry(u"ElectroPura", u"https://www.electropura.com.mx/"),
};

// Farrowline &Club > Re&curso > &Industria
constexpr TCatalogueNode kMenu066[] = {
    entry(u"Gold Corp", u"https://www.goldcorp.com/"),
    entry(u"Peñoles", u"https://www.penoles.com.mx/"),
    entry(u"Cemex", u"https://www.cemex.com/"),
    entry(u"Sicartsa", u"https://es.wikipedia.org/wiki/Sicartsa"),
    entry(u"ExxonMobile", u"https://corporate.exxonmobil.com/"),
    entry(u"Royal Dutch Shell", u"https://www.shell.com/"),
    entry(u"PetroChina", u"http://www.petrochina.com.cn/ptr/"),
    entry(u"Petrobras", u"https://petrobras.com.br/"),
};

// Farrowline &Club > Re&curso
constexpr TCatalogueNode kMenu067[] = {
    submenu(u"&Ganadería", kMenu062),   submenu(u"&Avicultura", kMenu063),
    submenu(u"Agri&cultura", kMenu064), submenu(u"&Psicultura", kMenu065),
    submenu(u"&Industria", kMenu066),
};

// Farrowline &Club > Me&dio > Bursatil Halvix > AR
constexpr TCatalogueNode kMenu068[] = {
    entry(u"MERVAL", u"https://www.byma.com.ar/"),
};

// Farrowline &Club > Me&dio > Bursatil Halvix > BR
constexpr TCatalogueNode kMenu069[] = {
    entry(u"BOVESPA", u"https://www.b3.com.br/"),
};

// Farrowline &Club > Me&dio > Bursatil Halvix > ES
constexpr TCatalogueNode kMenu070[] = {
    entry(u"BME", u"https://www.bolsasymercados.es/"),
};

// Farrowline &Club > Me&dio > Bursatil Halvix > MX
constexpr TCatalogueNode kMenu071[] = {
    entry(u"BMV", u"https://www.bmv.com.mx/"),
};

// Farrowline &Club > Me&dio > Bursatil Halvix > RU
constexpr TCatalogueNode kMenu072[] = {
    entry(u"Bolsa Rusa", u"https://www.moex.com/"),
};

// Farrowline &Club > Me&dio > Bursatil Halvix > US
constexpr TCatalogueNode kMenu073[] = {
    entry(u"NYSE", u"https://www.nyse.com/"),
};

// Farrowline &Club > Me&dio > Bursatil Halvix
constexpr TCatalogueNode kMenu074[] = {
    submenu(u"AR", kMenu068), submenu(u"BR", kMenu069), submenu(u"ES", kMenu070),
    submenu(u"MX", kMenu071), submenu(u"RU", kMenu072), submenu(u"US", kMenu073),
};

// Farrowline &Club > Me&dio > Mi PC > Informatica > Firm&Ware
constexpr TCatalogueNode kMenu075[] = {
    entry(u"Controladores", u"https://www.driverguide.com/"),
    entry(u"&PcHardware", u"https://www.pchardware.org/"),
};

// Farrowline &Club > Me&dio > Mi PC > Informatica > Soft&Ware
constexpr TCatalogueNode kMenu076[] = {
    entry(u"Aplicaciones", u"https://www.softonic.com/"),
    entry(u"Soft&Pedia", u"https://www.softpedia.com/"),
};

// Farrowline &Club > Me&dio > Mi PC > Informatica > Hard&Ware
constexpr TCatalogueNode kMenu077[] = {
    entry(u"In&tel", u"https://www.intel.com/"),
    entry(u"a&Md", u"https://www.amd.com/"),
    entry(u"Librerias", u"https://www.dll-files.com/"),
};

// Farrowline &Club > Me&dio > Mi PC > Informatica > Smart&Ware
constexpr TCatalogueNode kMenu078[] = {
    entry(u"Compiladores", u"https://gcc.gnu.org/"),
    entry(u"Embarcadero Delphi Enterprice",
          u"https://www.embarcadero.com/products/delphi/start-for-free"),
    entry(u"Sistema Operativo", u"https://www.microsoft.com/es-mx/windows"),
    entry(u"&Taringa", u"https://www.taringa.net/"),
    entry(u"Directorio &W", u"https://curlie.org/es/"),
};

// Farrowline &Club > Me&dio > Mi PC > Informatica
constexpr TCatalogueNode kMenu079[] = {
    submenu(u"Firm&Ware", kMenu075),
    submenu(u"Soft&Ware", kMenu076),
    submenu(u"Hard&Ware", kMenu077),
    submenu(u"Smart&Ware", kMenu078),
};

// Farrowline &Club > Me&dio > Mi PC > Quillfare Web
constexpr TCatalogueNode kMenu080[] = {
    entry(u"FireFox", u"https://www.mozilla.org/es-MX/firefox/"),
    entry(u"Opera", u"https://www.opera.com/"),
    entry(u"Chrome", u"https://www.google.com/chrome/"),
    entry(u"Explorer", u"https://www.microsoft.com/es-mx/download/internet-explorer.aspx"),
    entry(u"Maxthon", u"https://www.maxthon.com/"),
    entry(u"Sleipnir", u"https://www.fenrir-inc.com/jp/sleipnir/"),
    entry(u"Avant", u"http://www.avantbrowser.com/"),
    entry(u"Safari", u"https://www.apple.com/safari/"),
};

// Farrowline &Club > Me&dio > Mi PC > Motores
constexpr TCatalogueNode kMenu081[] = {
    entry(u"A&sk", u"https://www.ask.com/"),
    entry(u"Bi&ng", u"https://www.bing.com/"),
    entry(u"Goog&le", u"https://www.google.com/"),
    entry(u"Ya&hoo!", u"https://www.yahoo.com/"),
    entry(u"PlusNetWork", u"http://www.plusnetwork.com/"),
    entry(u"&Planeta México", u"http://www.planetamexico.com.mx/"),
    entry(u"Wikia", u"https://www.fandom.com/"),
    entry(u"Hakia", u"http://www.hakia.com/"),
    entry(u"Chacha", u"http://www.chacha.com/"),
    entry(u"Gennio", u"http://www.gennio.com/"),
    entry(u"Dmoz", u"https://dmoz-odp.org/"),
    entry(u"Wotbox", u"http://www.wotbox.com/"),
    entry(u"GigaBlast", u"https://www.gigablast.com/"),
    entry(u"ApocalX", u"http://www.apocalx.com/"),
    entry(u"Kartoo", u"http://www.kartoo.com/"),
    entry(u"MetaCrawler", u"https://www.metacrawler.com/"),
    entry(u"IxQuick", u"https://www.ixquick.com/"),
    entry(u"Yippy", u"http://www.yippy.com/"),
    entry(u"DogPile", u"https://www.dogpile.com/"),
    entry(u"WebCrawler", u"https://www.webcrawler.com/"),
};

// Farrowline &Club > Me&dio > Mi PC > Web App
constexpr TCatalogueNode kMenu082[] = {
    entry(u"Sitio Web y Hospedaje", u"https://www.000webhost.com/"),
    entry(u"Caja de Correo", u"https://www.gmx.com/"),
    entry(u"Archivos &Gratis", u"https://www.mediafire.com/"),
    entry(u"Mensajero &Instantaneo", u"https://pidgin.im/"),
};

// Farrowline &Club > Me&dio > Mi PC > Antivirus
constexpr TCatalogueNode kMenu083[] = {
    entry(u"Avg", u"https://www.avg.com/"),
    entry(u"Avira", u"https://www.avira.com/"),
    entry(u"Pc Tools", u"http://www.pctools.com/"),
    entry(u"Avast", u"https://www.avast.com/"),
    entry(u"Kaspersky", u"https://www.kaspersky.com/"),
    entry(u"MacCafee", u"https://www.mcafee.com/"),
    entry(u"Norton", u"https://www.norton.com/"),
    entry(u"Panda", u"https://www.pandasecurity.com/"),
    entry(u"Eset+Nod", u"https://www.eset.com/"),
};

// Farrowline &Club > Me&dio > Mi PC > Archivos > &Documentos > Bibliotecas
constexpr TCatalogueNode kMenu084[] = {
    entry(u"Bibliote&ka", u"https://www.cervantesvirtual.com/"),
    entry(u"Que de &Libros", u"http://www.quedelibros.com/"),
};

// Farrowline &Club > Me&dio > Mi PC > Archivos > &Documentos
constexpr TCatalogueNode kMenu085[] = {
    submenu(u"Bibliotecas", kMenu084),
    entry(u"&PDF, DOC, Etc.", u"https://www.pdfdrive.com/"),
    entry(u"PDFmyURL", u"https://pdfmyurl.com/"),
};

// Farrowline &Club > Me&dio > Mi PC > Archivos > &Audio > Radios
constexpr TCatalogueNode kMenu086[] = {
    entry(u"&Emisoras", u"https://www.emisoras.com.mx/"),
    entry(u"ShoutCast", u"https://www.shoutcast.com/"),
};

// Farrowline &Club > Me&dio > Mi PC > Archivos > &Audio > &Fonotecas
constexpr TCatalogueNode kMenu087[] = {
    entry(u"Palladiu&m", u"http://www.palladium.fm/"),
    entry(u"En la &Disco", u"http://www.enladisco.com/"),
    entry(u"Miqueas", u"http://www.miqueas.com/"),
};

// Farrowline &Club > Me&dio > Mi PC > Archivos > &Audio > Letras &Musicales
constexpr TCatalogueNode kMenu088[] = {
    entry(u"Para &Todo", u"http://www.letrasparatodo.com/"),
};

// Farrowline &Club > Me&dio > Mi PC > Archivos > &Audio
constexpr TCatalogueNode kMenu089[] = {
    entry(u"Auditorio", u"https://www.auditorio.com.mx/"),
    submenu(u"Radios", kMenu086),
    submenu(u"&Fonotecas", kMenu087),
    submenu(u"Letras &Musicales", kMenu088),
};

// Farrowline &Club > Me&dio > Mi PC > Archivos > &Imagenes > Hemero&tecas
constexpr TCatalogueNode kMenu090[] = {
    entry(u"Periodicos", u"https://www.prensaescrita.com/"),
    entry(u"Revistas", u"https://issuu.com/"),
};

// Farrowline &Club > Me&dio > Mi PC > Archivos > &Imagenes > Dibujo&s
constexpr TCatalogueNode kMenu091[] = {
    entry(u"&Net", u"https://www.dibujos.net/"),
    entry(u"&Org", u"https://www.dibujos.org/"),
};

// Farrowline &Club > Me&dio > Mi PC > Archivos > &Imagenes
constexpr TCatalogueNode kMenu092[] = {
    submenu(u"Hemero&tecas", kMenu090),
    submenu(u"Dibujo&s", kMenu091),
    entry(u"&Fotografias", u"https://www.flickr.com/"),
};

// Farrowline &Club > Me&dio > Mi PC > Archivos > &Video > Cinete&cas
constexpr TCatalogueNode kMenu093[] = {
    entry(u"Free &Movies", u"http://www.freemovies.com/"),
    entry(u"Cine&Online", u"http://www.cineonline.org/"),
    entry(u"Ver&PeliculasOnlines", u"http://www.verpeliculasonlines.com/"),
    entry(u"Cinenet", u"http://www.cinenet.com.mx/"),
    entry(u"NetFlix", u"https://www.netflix.com/"),
    entry(u"ClaroVideo", u"https://www.clarovideo.com/"),
    entry(u"MovieCity", u"https://www.moviecity.com/"),
    entry(u"TotalMovieNow", u"http://www.totalmovienow.com/"),
};

// Farrowline &Club > Me&dio > Mi PC > Archivos > &Video > Ca&nales
constexpr TCatalogueNode kMenu094[] = {
    entry(u"WorldTV", u"http://www.worldtv.com/"),
    entry(u"YouTube", u"https://www.youtube.com/"),
    entry(u"JustinTV", u"http://www.justin.tv/"),
    entry(u"Tu", u"http://www.tu.tv/"),
    entry(u"VideoBB", u"http://www.videobb.com/"),
    entry(u"LiveStream", u"https://livestream.com/"),
    entry(u"FlowPlayer", u"https://flowplayer.com/"),
    entry(u"Ustream", u"http://www.ustream.tv/"),
    entry(u"Stratum Video", u"http://www.stratumvideo.com/"),
};

// Farrowline &Club > Me&dio > Mi PC > Archivos > &Video > &TV´s
constexpr TCatalogueNode kMenu095[] = {
    entry(u"&Intertelevision", u"http://www.intertelevision.com/"),
    entry(u"Freee&tv", u"http://www.freeetv.com/"),
    entry(u"AppSpot", u"https://tvenvivo.appspot.com/"),
    entry(u"WiiTv", u"http://www.wiitv.com/"),
    entry(u"SigaTv", u"http://www.sigatv.com/"),
};

// Farrowline &Club > Me&dio > Mi PC > Archivos > &Video
constexpr TCatalogueNode kMenu096[] = {
    submenu(u"Cinete&cas", kMenu093),
    submenu(u"Ca&nales", kMenu094),
    submenu(u"&TV´s", kMenu095),
};

// Farrowline &Club > Me&dio > Mi PC > Archivos > Juegos
constexpr TCatalogueNode kMenu097[] = {
    entry(u"3D", u"http://www.juegos3d.com/"),
    entry(u"4D", u"http://www.juegos4d.com/"),
};

// Farrowline &Club > Me&dio > Mi PC > Archivos
constexpr TCatalogueNode kMenu098[] = {
    submenu(u"&Documentos", kMenu085), submenu(u"&Audio", kMenu089),
    submenu(u"&Imagenes", kMenu092),   submenu(u"&Video", kMenu096),
    submenu(u"Juegos", kMenu097),
};

// Farrowline &Club > Me&dio > Mi PC
constexpr TCatalogueNode kMenu099[] = {
    submenu(u"Informatica", kMenu079),
    submenu(u"Quillfare Web", kMenu080),
    submenu(u"Motores", kMenu081),
    submenu(u"Web App", kMenu082),
    submenu(u"Antivirus", kMenu083),
    submenu(u"Archivos", kMenu098),
    entry(u"Laptop Pc", u"https://www.laptopmag.com/"),
};

// Farrowline &Club > Me&dio > Consola
constexpr TCatalogueNode kMenu100[] = {
    entry(u"X Box", u"https://www.xbox.com/"),
    entry(u"PSP", u"https://www.playstation.com/"),
    entry(u"Wii", u"https://www.nintendo.com/"),
};

// Farrowline &Club > Me&dio > Mi PocketPC
constexpr TCatalogueNode kMenu101[] = {
    entry(u"SmartPhone", u"https://www.android.com/"),
    entry(u"Tableta", u"https://www.apple.com/ipad/"),
};

// Farrowline &Club > Me&dio > Mercado
constexpr TCatalogueNode kMenu102[] = {
    entry(u"Plaza", u"https://www.plazasatelite.com.mx/"),
    entry(u"Comercial Mexicana", u"https://www.lacomer.com.mx/"),
    entry(u"Aurrera", u"https://www.bodegaaurrera.com.mx/"),
    entry(u"Galerias", u"https://www.galerias.com/"),
    entry(u"Wall+Mart", u"https://www.walmart.com.mx/"),
    entry(u"Soriana", u"https://www.soriana.com/"),
    entry(u"Oxxo", u"https://www.oxxo.com/"),
};

// Farrowline &Club > Me&dio > Transporte > Sonico
constexpr TCatalogueNode kMenu103[] = {
    entry(u"Agencia Espacial", u"https://www.gob.mx/aem"),
};

// Farrowline &Club > Me&dio > Transporte > Aereo
constexpr TCatalogueNode kMenu104[] = {
    inert(u"Aeromar"),
    entry(u"Aeromexico", u"https://aeromexico.com/"),
    entry(u"Volaris", u"https://www.volaris.com/"),
    inert(u"Aviacsa"),
    inert(u"Varig"),
    inert(u"American Airlines"),
    inert(u"United Airlines"),
};

// Farrowline &Club > Me&dio > Transporte > Terrestre
constexpr TCatalogueNode kMenu105[] = {
    entry(u"VW", u"https://www.vw.com.mx/"),
    entry(u"Nissan", u"https://www.nissan.com.mx/"),
    entry(u"Chevrolet", u"https://www.chevrolet.com.mx/"),
    entry(u"Ford", u"https://www.ford.mx/"),
    entry(u"Zuzuki", u"https://www.suzuki.com.mx/"),
    entry(u"Honda", u"https://www.honda.mx/"),
    entry(u"Volvo", u"https://www.volvocars.com/mx/"),
    entry(u"Dodge", u"https://www.dodge.com.mx/"),
    entry(u"Yamaha", u"https://www.yamaha-motor.com.mx/"),
    entry(u"Mercedes Benz", u"https://www.mercedes-benz.com.mx/"),
    entry(u"Jeep", u"https://www.jeep.com.mx/"),
};

// Farrowline &Club > Me&dio > Transporte > Naval
constexpr TCatalogueNode kMenu106[] = {
    entry(u"OceanStar", u"http://www.oceanstarcruises.com/"),
};

// Farrowline &Club > Me&dio > Transporte
constexpr TCatalogueNode kMenu107[] = {
    submenu(u"Sonico", kMenu103),
    submenu(u"Aereo", kMenu104),
    submenu(u"Terrestre", kMenu105),
    submenu(u"Naval", kMenu106),
};

// Farrowline &Club > Me&dio > Comunicacion
constexpr TCatalogueNode kMenu108[] = {
    entry(u"Proveedor de Servicios de Internet",
          u"https://es.wikipedia.org/wiki/Proveedor_de_servicios_de_internet"),
    entry(u"Infinitum", u"https://telmex.com/web/hogar/infinitum"),
};

// Farrowline &Club > Me&dio > Maquinaria
constexpr TCatalogueNode kMenu109[] = {
    entry(u"CAT", u"https://www.cat.com/"),
    entry(u"Knova", u"https://www.knova.com.mx/"),
    entry(u"Truper", u"https://www.truper.com/"),
    entry(u"Bosch", u"https://www.bosch.com.mx/"),
    entry(u"Makita", u"https://www.makita.com.mx/"),
    entry(u"Presto", u"https://www.presto.com.mx/"),
    entry(u"Mabe", u"https://www.mabe.com.mx/"),
};

// Farrowline &Club > Me&dio > Constructora
constexpr TCatalogueNode kMenu110[] = {
    entry(u"ICA", u"https://www.ica.com.mx/"),
};

// Farrowline &Club > Me&dio > Armadora
constexpr TCatalogueNode kMenu111[] = {
    entry(u"Beretta", u"https://www.beretta.com/"),
    entry(u"Colt", u"https://www.colt.com/"),
    entry(u"Magnum", u"https://www.magnumresearch.com/"),
};

// Farrowline &Club > Me&dio > Refacción > Transportes
constexpr TCatalogueNode kMenu112[] = {
    entry(u"Auto Zone", u"https://www.autozone.com.mx/"),
    entry(u"Uniroyal", u"https://www.uniroyal-tires.com/"),
};

// Farrowline &Club > Me&dio > Refacción > Maquinarias
constexpr TCatalogueNode kMenu113[] = {
    entry(u"TorniTodo", u"http://www.tornitodo.com.mx/"),
    entry(u"Urrea", u"https://www.urrea.com/"),
};

// Farrowline &Club > Me&dio > Refacción
constexpr TCatalogueNode kMenu114[] = {
    submenu(u"Transportes", kMenu112),
    submenu(u"Maquinarias", kMenu113),
};

// Farrowline &Club > Me&dio
constexpr TCatalogueNode kMenu115[] = {
    submenu(u"Bursatil Halvix", kMenu074), submenu(u"Mi PC", kMenu099),
    submenu(u"Consola", kMenu100),         submenu(u"Mi PocketPC", kMenu101),
    submenu(u"Mercado", kMenu102),         submenu(u"Transporte", kMenu107),
    submenu(u"Comunicacion", kMenu108),    submenu(u"Maquinaria", kMenu109),
    submenu(u"Constructora", kMenu110),    submenu(u"Armadora", kMenu111),
    submenu(u"Refacción", kMenu114),
};

// Farrowline &Club > &Multiversidad > Science Lab
constexpr TCatalogueNode kMenu116[] = {
    entry(u"Nobel", u"https://www.nobelprize.org/"),
    inert(u"Heroes"),
    inert(u"Villanos"),
};

// Farrowline &Club > &Multiversidad > Game Lord > Casin&o
constexpr TCatalogueNode kMenu117[] = {
    entry(u"Projuegos", u"http://www.projuegos.com/"),
    entry(u"PlayCity", u"https://www.playcity.mx/"),
    entry(u"iApuestas", u"http://www.iapuestas.com/"),
    entry(u"888", u"https://www.888.com/"),
};

// Farrowline &Club > &Multiversidad > Game Lord
constexpr TCatalogueNode kMenu118[] = {
    submenu(u"Casin&o", kMenu117),
    inert(u"HardCore"),
    inert(u"Casual"),
};

// Farrowline &Club > &Multiversidad > Sport Play > Nutrición
constexpr TCatalogueNode kMenu119[] = {
    entry(u"GNC", u"https://www.gnc.com.mx/"),
    entry(u"Weider", u"https://www.weider.com/"),
    entry(u"API", u"http://www.apinutrition.com/"),
    entry(u"MuscleTech", u"https://www.muscletech.com/"),
    entry(u"Nestle", u"https://www.nestle.com.mx/"),
    entry(u"Nutrisa", u"https://www.nutrisa.com/"),
};

// Farrowline &Club > &Multiversidad > Sport Play > Deporteismo
constexpr TCatalogueNode kMenu120[] = {
    entry(u"Marti", u"https://www.marti.mx/"),
    entry(u"NetShoes", u"https://www.netshoes.com.br/"),
    entry(u"Adidas", u"https://www.adidas.mx/"),
    entry(u"Puma", u"https://mx.puma.com/"),
    entry(u"Tommy", u"https://mx.tommy.com/"),
    entry(u"Decathlon", u"https://www.decathlon.com.mx/"),
};

// Farrowline &Club > &Multiversidad > Sport Play > Ejercicio > Anaeróbico
constexpr TCatalogueNode kMenu121[] = {
    entry(u"Fitness", u"https://www.fitness.com/"),
    entry(u"DHE", u"http://www.dhe.com.mx/"),
    entry(u"Progym", u"http://www.progym.com.mx/"),
};

// Farrowline &Club > &Multiversidad > Sport Play > Ejercicio > Aeróbico
constexpr TCatalogueNode kMenu122[] = {
    entry(u"Zumba", u"https://www.zumba.com/"),
    entry(u"Pilates", u"https://www.pilates.com/"),
    entry(u"Yoga", u"https://www.yogajournal.com/"),
    entry(u"Spinning", u"https://www.spinning.com/"),
    entry(u"CrossFit", u"https://www.crossfit.com/"),
    entry(u"Insanity", u"https://www.beachbodyondemand.com/programs/insanity"),
};

// Farrowline &Club > &Multiversidad > Sport Play > Ejercicio > Halterofilia
constexpr TCatalogueNode kMenu123[] = {
    entry(u"FedeHalter", u"https://iwf.sport/"),
};

// Farrowline &Club > &Multiversidad > Sport Play > Ejercicio > Marcial
constexpr TCatalogueNode kMenu124[] = {
    entry(u"Marciales", u"https://www.blackbeltmag.com/"),
};

// Farrowline &Club > &Multiversidad > Sport Play > Ejercicio
constexpr TCatalogueNode kMenu125[] = {
    submenu(u"Anaeróbico", kMenu121),
    submenu(u"Aeróbico", kMenu122),
    submenu(u"Halterofilia", kMenu123),
    submenu(u"Marcial", kMenu124),
};

// Farrowline &Club > &Multiversidad > Sport Play > EnerGym > Deportivo
constexpr TCatalogueNode kMenu126[] = {
    entry(u"IFBB", u"https://ifbb.com/"),
    entry(u"Lucha Libre AAA", u"https://www.luchalibreaaa.com/"),
    entry(u"CMLL", u"https://cmll.com/"),
    entry(u"WWE", u"https://www.wwe.com/"),
    entry(u"WBC", u"https://wbcboxing.com/"),
    entry(u"Formula 1", u"https://www.formula1.com/"),
    entry(u"WBC", u"https://www.worldbaseballclassic.com/"),
};

// Farrowline &Club > &Multiversidad > Sport Play > EnerGym
constexpr TCatalogueNode kMenu127[] = {
    entry(u"Gold's Gym", u"https://www.goldsgym.com/"),
    entry(u"Sport City", u"https://www.sportscity.com.mx/"),
    entry(u"Total FitnessGym", u"http://www.totalfitnessgym.com.mx/"),
    entry(u"Aca Gym", u"http://www.acagym.com.mx/"),
    submenu(u"Deportivo", kMenu126),
};

// Farrowline &Club > &Multiversidad > Sport Play
constexpr TCatalogueNode kMenu128[] = {
    submenu(u"Nutrición", kMenu119),
    submenu(u"Deporteismo", kMenu120),
    submenu(u"Ejercicio", kMenu125),
    submenu(u"EnerGym", kMenu127),
    entry(u"Olimpia", u"https://mrolympia.com/"),
    entry(u"Universo", u"https://www.nabba.co.uk/"),
    separator(),
    entry(u"Mitología", u"https://es.wikipedia.org/wiki/Mitolog%C3%ADa_griega"),
    separator(),
    entry(u"Olimpicos", u"https://olympics.com/es/"),
    entry(u"Olim&pico", u"https://www.com.org.mx/"),
    entry(u"Mundiales", u"https://www.fifa.com/"),
    entry(u"Titan", u"https://es.wikipedia.org/wiki/Titanes"),
};

// Farrowline &Club > &Multiversidad > Art Academy
constexpr TCatalogueNode kMenu129[] = {
    entry(u"Oscar's", u"https://www.oscars.org/"),
    entry(u"Cannes", u"https://www.festival-cannes.com/"),
    inert(u"Protagonistas"),
    inert(u"Antagonistas"),
};

// Farrowline &Club > &Multiversidad
constexpr TCatalogueNode kMenu130[] = {
    submenu(u"Science Lab", kMenu116),
    submenu(u"Game Lord", kMenu118),
    submenu(u"Sport Play", kMenu128),
    submenu(u"Art Academy", kMenu129),
};

// Farrowline &Club > Conglomerado > Operador Halvix
constexpr TCatalogueNode kMenu131[] = {
    entry(u"ForexPros", u"http://www.forexpros.com/"),
};

// Farrowline &Club > Conglomerado
constexpr TCatalogueNode kMenu132[] = {
    entry(u"General Electric", u"https://www.ge.com/"),
    submenu(u"Operador Halvix", kMenu131),
};

// Farrowline &Club > &Empresa > Relojeria
constexpr TCatalogueNode kMenu133[] = {
    entry(u"Longines", u"https://www.longines.com/"),
    entry(u"Rolex", u"https://www.rolex.com/"),
    entry(u"Timex", u"https://www.timex.com/"),
};

// Farrowline &Club > &Empresa > Banco Halvix > Inversion
constexpr TCatalogueNode kMenu134[] = {
    entry(u"Berkshire Hathaway", u"https://www.berkshirehathaway.com/"),
};

// Farrowline &Club > &Empresa > Banco Halvix > Valores
constexpr TCatalogueNode kMenu135[] = {
    entry(u"Pan Americano", u"http://www.panamericano.com.mx/"),
    entry(u"Cometra", u"https://www.cometra.com.mx/"),
};

// Farrowline &Club > &Empresa > Banco Halvix
constexpr TCatalogueNode kMenu136[] = {
    entry(u"Banccopel", u"https://www.bancoppel.com/"),
    entry(u"Banorte", u"https://www.banorte.com/"),
    entry(u"Azteca", u"https://www.bancoazteca.com.mx/"),
    entry(u"Afirme", u"https://www.afirme.com/"),
    entry(u"Bancomer", u"https://www.bbva.mx/"),
    entry(u"HSBC", u"https://www.hsbc.com.mx/"),
    entry(u"Santander", u"https://www.santander.com.mx/"),
    entry(u"Banamex", u"https://www.banamex.com/"),
    inert(u"American Express"),
    inert(u"CitiBank"),
    entry(u"JPMorgan Chase", u"https://www.jpmorganchase.com/"),
    entry(u"ICBC", u"https://www.icbc.com.cn/"),
    entry(u"Wells Fargo", u"https://www.wellsfargo.com/"),
    submenu(u"Inversion", kMenu134),
    submenu(u"Valores", kMenu135),
};

// Farrowline &Club > &Empresa > Restaurante
constexpr TCatalogueNode kMenu137[] = {
    entry(u"Vips", u"https://www.vips.com.mx/"),
    entry(u"100x100 Natural", u"http://www.100x100natural.com/"),
    entry(u"100 Natural", u"http://www.100natural.com.mx/"),
    entry(u"Dominos`Pizzas", u"https://www.dominos.com.mx/"),
    entry(u"100% Natural", u"https://www.100natural.com/"),
};

// Farrowline &Club > &Empresa > Panaderia
constexpr TCatalogueNode kMenu138[] = {
    entry(u"Bimbo", u"https://www.bimbo.com.mx/"),
    entry(u"Tía Rosa", u"https://www.tiarosa.com.mx/"),
    entry(u"Gamesa", u"https://www.gamesa.com.mx/"),
    entry(u"El Globo", u"https://www.elglobo.com.mx/"),
};

// Farrowline &Club > &Empresa > Cafeteria
constexpr TCatalogueNode kMenu139[] = {
    entry(u"Cafe", u"https://es.wikipedia.org/wiki/Caf%C3%A9"),
    entry(u"Italian Coffee", u"https://www.italiancoffee.com/"),
    entry(u"Starbucks", u"https://www.starbucks.com.mx/"),
};

// Farrowline &Club > &Empresa > Vinateria > Acohol
constexpr TCatalogueNode kMenu140[] = {
    entry(u"Modelo", u"https://www.gmodelo.mx/"),
    entry(u"J Walker", u"https://www.johnniewalker.com/"),
};

// Farrowline &Club > &Empresa > Vinateria > Puros
constexpr TCatalogueNode kMenu141[] = {
    entry(u"Marlboro", u"https://www.marlboro.com/"),
};

// Farrowline &Club > &Empresa > Vinateria
constexpr TCatalogueNode kMenu142[] = {
    submenu(u"Acohol", kMenu140),
    submenu(u"Puros", kMenu141),
};

// Farrowline &Club > &Empresa > Dulceria
constexpr TCatalogueNode kMenu143[] = {
    entry(u"Sabritas", u"https://www.sabritas.com.mx/"),
    entry(u"Barcel", u"https://www.barcel.com.mx/"),
    entry(u"Sonric's", u"http://www.sonrics.com.mx/"),
    entry(u"Ricolino", u"https://www.ricolino.com/"),
    entry(u"Coca+Cola", u"https://www.coca-cola.com/mx/es"),
    entry(u"Pepsi", u"https://www.pepsi.com/"),
};

// Farrowline &Club > &Empresa > Zapateria
constexpr TCatalogueNode kMenu144[] = {
    entry(u"Flexi", u"https://www.flexi.com.mx/"),
    entry(u"Nike", u"https://www.nike.com/mx/"),
    entry(u"Reebook", u"https://www.reebok.mx/"),
    entry(u"Cat", u"https://www.catfootwear.com/"),
    entry(u"Mundo Terra", u"https://www.mundoterra.com.mx/"),
};

// Farrowline &Club > &Empresa > Boutique
constexpr TCatalogueNode kMenu145[] = {
    entry(u"Nautica", u"https://www.nautica.com/"),
    entry(u"Furor", u"https://www.furor.com.mx/"),
    entry(u"Levi´s", u"https://www.levi.com.mx/"),
    entry(u"Goga", u"http://www.goga.com.mx/"),
    entry(u"Ralph Lauren", u"https://www.ralphlauren.com/"),
};

// Farrowline &Club > &Empresa > Muebleria
constexpr TCatalogueNode kMenu146[] = {
    entry(u"Troncoso", u"http://www.troncoso.com.mx/"),
    entry(u"Pergo", u"https://www.pergo.com/"),
};

// Farrowline &Club > &Empresa > Oficina
constexpr TCatalogueNode kMenu147[] = {
    entry(u"Office max", u"https://www.officemax.com.mx/"),
    entry(u"Office Depot", u"https://www.officedepot.com.mx/"),
    entry(u"El Partenón", u"http://www.elpartenon.com.mx/"),
};

// Farrowline &Club > &Empresa > Hotel
constexpr TCatalogueNode kMenu148[] = {
    entry(u"4 Seasons", u"https://www.fourseasons.com/"),
    entry(u"Hilton", u"https://www.hilton.com/"),
};

// Farrowline &Club > &Empresa > Hospital
constexpr TCatalogueNode kMenu149[] = {
    entry(u"Santa Cruz", u"http://www.hospitalsantacruz.com.mx/"),
    entry(u"Infantil", u"http://www.himfg.edu.mx/"),
};

// Farrowline &Club > &Empresa > Farmacia
constexpr TCatalogueNode kMenu150[] = {
    entry(u"Del Ahorro", u"https://www.fahorro.com/"),
    entry(u"Similares", u"https://www.farmaciasdesimilares.com/"),
    entry(u"Benavides", u"https://www.benavides.com.mx/"),
    entry(u"FarmaPronto", u"http://www.farmapronto.com.mx/"),
    entry(u"Cruz Verde", u"https://www.cruzverde.cl/"),
};

// Farrowline &Club > &Empresa > Funeraria
constexpr TCatalogueNode kMenu151[] = {
    entry(u"Santa Cruz +", u"http://www.funerariasantacruz.com.mx/"),
    entry(u"San Antonio", u"http://www.funerariasanantonio.com.mx/"),
    entry(u"Santa Cruz ++", u"http://www.funerariasantacruz.com.mx/planes-de-prevision"),
    entry(u"San José", u"http://www.funerariasanjose.com.mx/"),
};

// Farrowline &Club > &Empresa
constexpr TCatalogueNode kMenu152[] = {
    submenu(u"Relojeria", kMenu133),   submenu(u"Banco Halvix", kMenu136),
    submenu(u"Restaurante", kMenu137), submenu(u"Panaderia", kMenu138),
    submenu(u"Cafeteria", kMenu139),   submenu(u"Vinateria", kMenu142),
    submenu(u"Dulceria", kMenu143),    submenu(u"Zapateria", kMenu144),
    submenu(u"Boutique", kMenu145),    submenu(u"Muebleria", kMenu146),
    submenu(u"Oficina", kMenu147),     submenu(u"Hotel", kMenu148),
    submenu(u"Hospital", kMenu149),    submenu(u"Farmacia", kMenu150),
    submenu(u"Funeraria", kMenu151),
};

// Farrowline &Club > &Formacion
constexpr TCatalogueNode kMenu153[] = {
    entry(u"Inteligencia Emocional", u"https://es.wikipedia.org/wiki/Inteligencia_emocional"),
    entry(u"Decida Triunfar", u"http://www.decidatriunfar.net/"),
    entry(u"Formarse", u"http://www.formarse.com.ar/"),
    entry(u"Intercambios Virtuales", u"https://www.intercambiosvirtuales.org/"),
};

// Farrowline &Club > Score
constexpr TCatalogueNode kMenu154[] = {
    entry(u"Ripley's", u"https://www.ripleys.com/"),
    entry(u"Guiness", u"https://www.guinnessworldrecords.com/"),
    entry(u"Lo Insolito", u"http://www.loinsolito.com/"),
};

// Farrowline &Club > Web Bros > Salón
constexpr TCatalogueNode kMenu155[] = {
    entry(u"Salon de Belleza", u"https://es.wikipedia.org/wiki/Sal%C3%B3n_de_belleza"),
    entry(u"Accua Spa", u"http://www.accuaspa.com/"),
    entry(u"Natura", u"https://www.natura.com.mx/"),
};

// Farrowline &Club > Web Bros > Estetica
constexpr TCatalogueNode kMenu156[] = {
    entry(u"Loreal", u"https://www.loreal-paris.com.mx/"),
    entry(u"Covergirl", u"https://www.covergirl.com/"),
    entry(u"Revlon", u"https://www.revlon.com/"),
};

// Farrowline &Club > Web Bros > JetSet
constexpr TCatalogueNode kMenu157[] = {
    entry(u"Chanel", u"https://www.chanel.com/"),
    entry(u"Bvlgari", u"https://www.bulgari.com/"),
};

// Farrowline &Club > Web Bros > Belleza
constexpr TCatalogueNode kMenu158[] = {
    entry(u"Universo", u"https://www.missuniverse.com/"),
    entry(u"Mundo", u"https://www.missworld.com/"),
};

// Farrowline &Club > Web Bros > Intima
constexpr TCatalogueNode kMenu159[] = {
    entry(u"Ilusion", u"https://www.ilusion.com/"),
    entry(u"Vicky Form", u"https://www.vickyform.com.mx/"),
};

// Farrowline &Club > Web Bros > Interior
constexpr TCatalogueNode kMenu160[] = {
    entry(u"Fruit of the Loom", u"https://www.fruit.com/"),
    entry(u"Hanes", u"https://www.hanes.com/"),
};

// Farrowline &Club > Web Bros > Sexo
constexpr TCatalogueNode kMenu161[] = {
    entry(u"Porn", u"https://www.porn.com/"),        entry(u"YouPorn", u"https://www.youporn.com/"),
    entry(u"4Tube", u"https://www.4tube.com/"),      entry(u"RedTube", u"https://www.redtube.com/"),
    entry(u"GangBang", u"http://www.gangbang.com/"),
};

// Farrowline &Club > Web Bros
constexpr TCatalogueNode kMenu162[] = {
    submenu(u"Salón", kMenu155),   submenu(u"Estetica", kMenu156), submenu(u"JetSet", kMenu157),
    submenu(u"Belleza", kMenu158), submenu(u"Intima", kMenu159),   submenu(u"Interior", kMenu160),
    submenu(u"Sexo", kMenu161),
};

// Farrowline &Club > Vacación
constexpr TCatalogueNode kMenu163[] = {
    entry(u"Casas de Vacaciones", u"https://www.vrbo.com/es-mx/"),
    entry(u"Vacaciones Inolvidables", u"http://www.vacacionesinolvidables.com.mx/"),
};

// Farrowline &Club > Logística
constexpr TCatalogueNode kMenu164[] = {
    entry(u"Estafeta", u"https://www.estafeta.com/"),
    entry(u"DHL", u"https://www.dhl.com/mx-es/home.html"),
    entry(u"RedPack", u"https://www.redpack.com.mx/"),
    entry(u"UPS", u"https://www.ups.com/mx/es/"),
    entry(u"FedEx", u"https://www.fedex.com/es-mx/home.html"),
    entry(u"MultiPack", u"http://www.multipack.com.mx/"),
    entry(u"AeroFlash", u"https://www.aeroflash.com.mx/"),
};

// Farrowline &Club > Asunto > Familiar
constexpr TCatalogueNode kMenu165[] = {
    entry(u"AJP", u"http://www.ajp.com.mx/derecho-familiar"),
    entry(u"Juridico y Consultoria", u"http://www.juridicoyconsultoria.com.mx/"),
};

// Farrowline &Club > Asunto > Fiscal
constexpr TCatalogueNode kMenu166[] = {
    entry(u"AJP", u"http://www.ajp.com.mx/derecho-fiscal"),
    entry(u"Fiscales", u"https://www.fiscalia.com/"),
    entry(u"Fiscal", u"https://www.sat.gob.mx/"),
};

// Farrowline &Club > Asunto > Mercantil
constexpr TCatalogueNode kMenu167[] = {
    entry(u"AJP", u"http://www.ajp.com.mx/derecho-mercantil"),
};

// Farrowline &Club > Asunto > Penal
constexpr TCatalogueNode kMenu168[] = {
    entry(u"AJP", u"http://www.ajp.com.mx/derecho-penal"),
};

// Farrowline &Club > Asunto > Civil
constexpr TCatalogueNode kMenu169[] = {
    entry(u"AJP", u"http://www.ajp.com.mx/derecho-civil"),
};

// Farrowline &Club > Asunto > Laboral
constexpr TCatalogueNode kMenu170[] = {
    entry(u"AJP", u"http://www.ajp.com.mx/derecho-laboral"),
    entry(u"Bumeran", u"https://www.bumeran.com.mx/"),
};

// Farrowline &Club > Asunto > Seguro
constexpr TCatalogueNode kMenu171[] = {
    entry(u"AJP", u"http://www.ajp.com.mx/seguros"),
};

// Farrowline &Club > Asunto > Contable
constexpr TCatalogueNode kMenu172[] = {
    entry(u"MDC", u"http://www.mdc.com.mx/"),
};

// Farrowline &Club > Asunto
constexpr TCatalogueNode kMenu173[] = {
    submenu(u"Familiar", kMenu165), submenu(u"Fiscal", kMenu166),   submenu(u"Mercantil", kMenu167),
    submenu(u"Penal", kMenu168),    submenu(u"Civil", kMenu169),    submenu(u"Laboral", kMenu170),
    submenu(u"Seguro", kMenu171),   submenu(u"Contable", kMenu172),
};

// Farrowline &Club > Corresponsable
constexpr TCatalogueNode kMenu174[] = {
    entry(u"LiveStation", u"http://www.livestation.com/"),
    entry(u"CCTV", u"https://english.cctv.com/"),
    entry(u"RT", u"https://www.rt.com/"),
    entry(u"RTVE Directo", u"https://www.rtve.es/play/videos/directo/"),
    entry(u"Milenio", u"https://www.milenio.com/"),
    entry(u"Foro Tv", u"https://www.nmas.com.mx/foro-tv/"),
    entry(u"Efekto", u"http://www.efekto.tv/"),
    entry(u"UNO tv", u"https://www.unotv.com/"),
    entry(u"Teleformula", u"https://www.radioformula.com.mx/"),
    entry(u"PressTv", u"https://www.presstv.ir/"),
    entry(u"CNN~", u"https://cnnespanol.cnn.com/"),
    entry(u"TV Publica", u"https://www.tvpublica.com.ar/"),
    entry(u"RTG", u"https://rtg.gob.mx/"),
};

// Farrowline &Club > Bienes Raices
constexpr TCatalogueNode kMenu175[] = {
    entry(u"Century 21", u"https://www.century21mexico.com/"),
    entry(u"CasaSol", u"http://www.casasol.com.mx/"),
    entry(u"Baita", u"http://www.baita.com.mx/"),
    entry(u"RealState", u"https://www.realtor.com/"),
};

// Farrowline &Club
constexpr TCatalogueNode kMenu176[] = {
    submenu(u"Eje", kMenu020),
    submenu(u"F&unción", kMenu061),
    submenu(u"Re&curso", kMenu067),
    submenu(u"Me&dio", kMenu115),
    submenu(u"&Multiversidad", kMenu130),
    separator(),
    submenu(u"Conglomerado", kMenu132),
    submenu(u"&Empresa", kMenu152),
    submenu(u"&Formacion", kMenu153),
    submenu(u"Score", kMenu154),
    submenu(u"Web Bros", kMenu162),
    separator(),
    submenu(u"Vacación", kMenu163),
    submenu(u"Logística", kMenu164),
    submenu(u"Asunto", kMenu173),
    submenu(u"Corresponsable", kMenu174),
    submenu(u"Bienes Raices", kMenu175),
};

// Tessavin > Web Site
constexpr TCatalogueNode kMenu177[] = {
    entry(u"Wix", u"https://tessavin.wixsite.com/tessavin"),
    entry(u"SimplebookLet", u"https://simplebooklet.com/tessavin"),
    entry(u"DropPages1", u"https://tessavin.droppages.com/"),
    entry(u"DropPages2", u"https://tessavin2.droppages.com/"),
};

// Tessavin > Blog
constexpr TCatalogueNode kMenu178[] = {
    entry(u"Blogspot", u"https://tessavin.blogspot.com/"),
};

// Tessavin > Social Media
constexpr TCatalogueNode kMenu179[] = {
    entry(u"LinkedIn", u"https://www.linkedin.com/company/tessavin"),
    entry(u"Twitter", u"https://twitter.com/Tessavin"),
    entry(u"FaceBook", u"https://www.facebook.com/Tessavin"),
    entry(u"MySpace", u"https://myspace.com/tessavin"),
    entry(u"YouTube", u"https://www.youtube.com/"),
    entry(u"Hi5", u"https://www.hi5.com/tessavin"),
    entry(u"Sonico", u"http://www.sonico.com/tessavin"),
    entry(u"FourSquare", u"https://foursquare.com/tessavin"),
    entry(u"Meneame", u"https://www.meneame.net/user/Tessavin"),
    entry(u"Pinterest", u"https://www.pinterest.com/tessavin/"),
    entry(u"Forbes", u"https://www.forbes.com/profile/tessavin/"),
    entry(u"Familiares", u"http://www.familiares.net/tessavin"),
    entry(u"FriendFeed", u"http://friendfeed.com/tessavin"),
};

// Tessavin > ShareWare
constexpr TCatalogueNode kMenu180[] = {
    entry(u"4Shared", u"https://www.4shared.com/u/tessavin/"),
    entry(u"Slideshare", u"https://www.slideshare.net/tessavin"),
    entry(u"Scribd", u"https://www.scribd.com/user/tessavin"),
};

// Tessavin
constexpr TCatalogueNode kMenu181[] = {
    submenu(u"Web Site", kMenu177),
    submenu(u"Blog", kMenu178),
    submenu(u"Social Media", kMenu179),
    submenu(u"ShareWare", kMenu180),
};

constexpr TCatalogueNode kRoots[] = {
    submenu(u"Farrowline &Club", kMenu176, /*checked=*/true),
    submenu(u"Tessavin", kMenu181, /*checked=*/false, /*isDefault=*/true),
};

} // namespace

std::span<const TCatalogueNode> catalogueRoots()
{
    return kRoots;
}

} // namespace quillfare
