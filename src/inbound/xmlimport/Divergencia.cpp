/*
 * Builds the divergence report's layout in code, runs it for one company and the current day, and
 * fetches and opens the PDF of a note. The layout is made once with its logo and user label still
 * empty; PreparaImpressaoDivergencia fills those two, while ImprimeDivergencias reloads the rows
 * and shows the result. AbreDanfe stands apart: it checks the key, asks the server for an address,
 * compares that address with the server's own through OrigemDe, and only then downloads and opens
 * the file.
 */
#include "inbound/xmlimport/Divergencia.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "db/DataSource.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/U_Preview.h"
#include "net/Http.h"
#include "net/IdHTTP.h"
#include "report/Pipeline.h"
#include "report/Roles.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "vcl/Builder.h"

namespace xmlimport_detail {

// Elements are tied to the pipeline by column name alone and nothing here opens the query, so the
// layout can be built before there are rows. Renaming a column in the query means renaming it here
// too. The returned pointers are the parts that later steps need to reach.
RelatorioDivergencia CriaRelatorioDivergencia(rtl::TComponent* Dono, db::TDataSource* Fonte) {
    using rpt::NovoElemento;
    RelatorioDivergencia rel;
    rel.Pipeline = vcl::Make<rpt::TppDBPipeline>(Dono, "ppDBPDivergencia");
    rel.Pipeline->SetDataSource(Fonte);
    auto& r = *(rel.Relatorio = vcl::Make<rpt::TppReport>(Dono, "ppRDivergencia"));
    r.DataPipeline = rel.Pipeline;
    r.Page.PaperWidth = rpt::MmToUnits(210);  // A4
    r.Page.PaperHeight = rpt::MmToUnits(297);
    r.Page.SetMargins(rpt::MmToUnits(6.35));
    // Taken after paper size and margins are set, since it depends on them; the title, the columns
    // and the user label are placed from it.
    const double largura = r.Page.PrintableWidth();
    auto* cabecalho = new rpt::TppHeaderBand(Dono, &r);
    cabecalho->Height = 90;
    rel.Logotipo = new rpt::TppImage(Dono);
    rel.Logotipo->SetBand(cabecalho);
    rel.Logotipo->Width = 110;
    rel.Logotipo->Height = 60;
    rel.Logotipo->Center = true;
    rel.Logotipo->Stretch = true;
    rel.Logotipo->MaintainAspectRatio = false;
    NovoElemento<rpt::TppLabel>(Dono, cabecalho, 120, 0, largura - 120, 9, true)
        ->SetCaption("RELATÓRIO DE DIVERGENCIAS DA IMPORTAÇÃO DO XML DA NFe - ENTRADA");
    NovoElemento<rpt::TppLabel>(Dono, cabecalho, 120, 30, 60, 8, true)->SetCaption("Empresa:");
    NovoElemento<rpt::TppDBText>(Dono, cabecalho, 185, 30, largura - 185)->Data.DataField = "RAZAO_SOCIAL";
    struct ColunaRel {
        const char* Titulo;
        const char* Campo;
        double Inicio;  // share of the width
    };
    // Each title whole over its column, the key's 44 digits on one line.
    const ColunaRel colunas[] = {{"Data Importação", "DATA_IMPORTACAO", 0},
                                 {"Usuário", "USUARIO_IMPORTACAO", 0.13},
                                 {"Cód. Divergencia", "CODIGO_RETORNO_SEFAZ", 0.235},
                                 {"Descrição Divergencia", "DESCRICAO_SEFAZ", 0.365},
                                 {"Chave NFe", "CHAVE_NFE", 0.635}};
    auto* detalhe = new rpt::TppDetailBand(Dono, &r);
    detalhe->Height = 14;
    for (size_t i = 0; i < std::size(colunas); ++i) {
        const double x = largura * colunas[i].Inicio;
        // A column ends where the next one starts, and the last at the printable width, so moving
        // one Inicio resizes two columns. For "Usuário" that is 0.13 to 0.235, or 10.5% of the
        // width, less a gap of 4 before its neighbour.
        const double fim = i + 1 < std::size(colunas) ? largura * colunas[i + 1].Inicio : largura;
        NovoElemento<rpt::TppLabel>(Dono, cabecalho, x, 72, fim - x - 4, 7, true)->SetCaption(colunas[i].Titulo);
        if (std::string_view(colunas[i].Campo) != "DESCRICAO_SEFAZ") {
            NovoElemento<rpt::TppDBText>(Dono, detalhe, x, 0, fim - x - 4, 7)->Data.DataField = colunas[i].Campo;
            continue;
        }
        // The tax service's descriptions run longer than their column: they
        // wrap, and the line grows to hold them.
        auto* descricao = NovoElemento<rpt::TppDBMemo>(Dono, detalhe, x, 0, fim - x - 4, 7);
        descricao->Data.DataField = colunas[i].Campo;
        descricao->Height = detalhe->Height;
    }
    auto* rodape = new rpt::TppFooterBand(Dono, &r);
    rodape->Height = 20;
    NovoElemento<rpt::TppLabel>(Dono, rodape, 0, 4, 160, 7)->SetCaption("Sistemas Corporativos - KORVA");
    auto* emissao = NovoElemento<rpt::TppSystemVariable>(Dono, rodape, 165, 4, 140, 7);
    emissao->VarType = rpt::svPrintDateTime;
    // In this format "mm" is the month and "nn" the minutes.
    emissao->DisplayFormat = "dd/mm/yyyy hh:nn";
    emissao->Text = "Emissão: ";
    auto* pagina = NovoElemento<rpt::TppSystemVariable>(Dono, rodape, 310, 4, 100, 7);
    pagina->VarType = rpt::svPageNoDesc;
    rel.Usuario = NovoElemento<rpt::TppLabel>(Dono, rodape, largura - 150, 4, 150, 7);
    return rel;
}

void ImprimeDivergencias(rtl::TComponent* Dono, db::TQuery& Divergencia, rpt::TppReport& Relatorio, double Empresa) {
    // Closed first so that Open runs the select again with the parameters set below, instead of
    // keeping an earlier run's rows.
    Divergencia.Close();
    Divergencia.ParamByName("CODIGO_EMPRESA").SetAsFloat(Empresa);
    Divergencia.ParamByName("DATA_IMPORTACAO").SetAsDateTime(rtl::Date());
    Divergencia.Open();
    Relatorio.DeviceType = "Screen";
    auto* preview = new TF_Preview(Dono);
    // The preview is held by a plain pointer, so both the normal and the failing path must release
    // it; the exception then goes on to the caller.
    try {
        preview->Execute(&Relatorio);
    } catch (...) {
        preview->Release();
        throw;
    }
    preview->Release();
}

void PreparaImpressaoDivergencia(rpt::TppImage& Logotipo, rpt::TppLabel& Usuario) {
    // Tag marks the logo as already tried. It is set before the load, so a failed or empty load is
    // not repeated at the next print, while a logo that is hidden now keeps Tag 0 and can still be
    // loaded once it is visible.
    if (Logotipo.Visible && Logotipo.Tag == 0) {
        Logotipo.Tag = 1;
        try {
            if (auto logo = U_KORVA::RetornaLogotipo()) Logotipo.Picture = *logo;
        } catch (...) {
            Logotipo.Picture.Clear();  // printed without the logo
        }
    }
    Usuario.SetCaption("Usuário: " + U_KORVA::RetornaUsuario());
}

namespace {

struct Origem {
    std::string Esquema, Host, Porta;
};

// The unsigned char parameter matters: std::tolower is undefined for negative values, which bytes
// above 127 would be as plain char.
std::string Minusculas(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Scheme, host and port of an http(s) address (the scheme's port when none
// is written); nothing for any other address.
std::optional<Origem> OrigemDe(const std::string& Endereco) {
    const auto sep = Endereco.find("://");
    if (sep == std::string::npos) return std::nullopt;
    Origem o;
    o.Esquema = Minusculas(Endereco.substr(0, sep));
    if (o.Esquema != "http" && o.Esquema != "https") return std::nullopt;
    std::string autoridade = Endereco.substr(sep + 3);
    autoridade = autoridade.substr(0, autoridade.find_first_of("/?#"));
    if (autoridade.find('@') != std::string::npos) return std::nullopt;  // no credentials smuggled in
    // Without a colon, dois is npos and the substr below keeps the whole authority as the host.
    const auto dois = autoridade.rfind(':');
    o.Host = Minusculas(autoridade.substr(0, dois));
    o.Porta = dois == std::string::npos ? std::string(o.Esquema == "https" ? "443" : "80")
                                        : autoridade.substr(dois + 1);
    if (o.Host.empty()) return std::nullopt;
    return o;
}

}  // namespace

std::string AbreDanfe(net::TIdHTTP& Http, const std::string& Servidor, const std::string& Chave) {
    const std::string chave = rtl::Trim(Chave);
    // Length and digits are both required before the key is used. As only digits pass, it can go
    // unencoded into the file name and the query string below.
    const bool digitos = chave.size() == 44 &&
                         std::all_of(chave.begin(), chave.end(), [](unsigned char c) { return std::isdigit(c); });
    if (!digitos) throw rtl::Exception("Chave de acesso inválida: o DANFE é pedido pela chave de 44 dígitos da NF-e.");
    // Named by the key: in this process's own folder, not the shared one.
    const std::string arquivo = rtl::PrivateTempDir() + chave + ".pdf";
    // This first request does not bring the PDF: its answer is read as the address to download
    // from, trimmed of surrounding blanks.
    const std::string endereco =
        rtl::Trim(Http.Get(Servidor + "/ManagerAPIWeb/nfe/imprime?ChaveNota=" + chave + "&Url=1"));
    const auto destino = OrigemDe(endereco);
    const auto servidor = OrigemDe(Servidor);
    if (!destino || !servidor || destino->Host != servidor->Host || destino->Porta != servidor->Porta)
        throw rtl::Exception("Endereço do DANFE recusado: não pertence ao servidor de documentos.");
    // A stale copy of an earlier download must not be opened for this one;
    // a failed download raises its own text to the user.
    rtl::DeleteFile(arquivo);
    net::DownloadToFile(endereco, arquivo);
    // Catches a download that returned without raising but left no file, before AbreArquivo is
    // asked to open it.
    if (!rtl::FileExists(arquivo)) throw rtl::Exception("O DANFE não foi gravado em " + arquivo + ".");
    U_KORVA::AbreArquivo(arquivo);
    return arquivo;
}

}  // namespace xmlimport_detail
