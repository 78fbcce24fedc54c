// The import tab: the queue of documents received from the tax service, its
// colours and selection, ignoring a document, the manual import of XML files,
// the forced download of one document and the result log every action of
// the tab writes to; and the workspace's own connection to the
// document-manager server's XML store.
#include <string>
#include <vector>

#include "db/Fields.h"
#include "db/Query.h"
#include "edoc/AccessKey.h"
#include "edoc/Components.h"
#include "foundation/Aberturas.h"
#include "foundation/U_ControleTipoDocumento_Componentes.h"
#include "foundation/U_KORVA.h"
#include "foundation/aberturas/Edoc.h"
#include "foundation/detail/Consulta.h"
#include "foundation/U_Geral.h"
#include "inbound/xmlimport/ServidorXML.h"
#include "inbound/xmlimport/U_Nota_Entrada_Novo.h"
#include "inbound/xmlimport/detail/Selecao.h"
#include "inbound/xmlimport/detail/Workspace.h"
#include "net/IdHTTP.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/Finally.h"
#include "rtl/FormatSettings.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"
#include "xmldom/XMLDoc.h"
#include "xmldom/XPath.h"

namespace {

using inbound_detail::kLogAzul;
using inbound_detail::kLogVerde;
using inbound_detail::kLogVermelho;

// The element at a path of child names; null when a step is missing.
xmldom::IXMLNodePtr No(xmldom::IXMLNodePtr n, std::initializer_list<const char*> caminho) {
    for (const char* nome : caminho) {
        if (!n) return nullptr;
        n = n->ChildNodes()->FindNode(nome);
    }
    return n;
}

std::string Texto(const xmldom::IXMLNodePtr& n) { return n ? n->Text() : std::string(); }

// "yyyy-mm-ddThh:nn:ss" (the first 19 characters of dhEmi); null otherwise.
rtl::Variant DataHoraIso(const std::string& texto) {
    if (texto.size() < 19 || texto[4] != '-' || texto[7] != '-' || texto[10] != 'T' || texto[13] != ':' ||
        texto[16] != ':')
        return rtl::Null;
    auto numero = [&](size_t inicio, size_t n, int& v) {
        v = 0;
        for (size_t i = inicio; i < inicio + n; ++i) {
            if (texto[i] < '0' || texto[i] > '9') return false;
            v = v * 10 + (texto[i] - '0');
        }
        return true;
    };
    int a, m, d, h, mi, s;
    rtl::TDateTime data;
    if (!numero(0, 4, a) || !numero(5, 2, m) || !numero(8, 2, d) || !numero(11, 2, h) || !numero(14, 2, mi) ||
        !numero(17, 2, s) || h > 23 || mi > 59 || s > 59 || !rtl::TryEncodeDate(a, m, d, data))
        return rtl::Null;
    return rtl::Variant(rtl::EncodeDateTime(a, m, d, h, mi, s, 0));
}

// An XML text from outside, parsed without network, DTD or entities.
void CarregaSemDTD(xmldom::TXMLDocument& doc, const std::string& texto) {
    doc.SetActive(false);
    doc.SetParseOptions(doc.ParseOptions() | xmldom::poProhibitDTD);
    doc.LoadFromXML(texto);
}

// The root of a complete document: nfeProc or cteProc, the authorised
// document with its protocol.
bool RaizCompleta(const xmldom::IXMLNodePtr& raiz) {
    return raiz && (raiz->LocalName() == "nfeProc" || raiz->LocalName() == "cteProc");
}

// The key a complete document's protocol gives; empty below any other root.
std::string ChaveDoProtocolo(const xmldom::IXMLNodePtr& raiz) {
    if (!RaizCompleta(raiz)) return "";
    return raiz->LocalName() == "cteProc" ? Texto(No(raiz, {"protCTe", "infProt", "chCTe"}))
                                          : Texto(No(raiz, {"protNFe", "infProt", "chNFe"}));
}

// A stored or downloaded file read as a complete document: whether it is
// one (an empty file, a summary or no XML at all is not) and its
// protocol's key.
struct TDocumentoCompleto {
    bool Completo = false;
    std::string Chave;
};
TDocumentoCompleto LeDocumentoCompleto(const std::string& texto) {
    TDocumentoCompleto r;
    if (rtl::Trim(texto).empty()) return r;
    auto doc = xmldom::NewXMLDocumentObject();
    try {
        CarregaSemDTD(*doc, texto);
    } catch (const rtl::Exception&) {
        return r;
    }
    const xmldom::IXMLNodePtr raiz = doc->DocumentElement();
    r.Completo = RaizCompleta(raiz);
    r.Chave = rtl::Trim(ChaveDoProtocolo(raiz));
    return r;
}

// One statement of its own on the module's connection.
void Executa(std::initializer_list<const char*> linhas,
             std::initializer_list<std::pair<const char*, rtl::Variant>> parametros) {
    foundation_detail::Consulta q;
    for (const char* l : linhas) q.Linha(l);
    for (const auto& [nome, valor] : parametros) q.ParamByName(nome).SetValue(valor);
    q.ExecSQL();
}

// The check's first value for one parameter; null without a row.
rtl::Variant Verifica(db::TQuery& q, const char* parametro, const std::string& valor, const char* campo) {
    q.Close();
    q.ParamByName(parametro).SetAsString(valor);
    q.Open();
    rtl::Variant r = q.IsEmpty() ? rtl::Variant(rtl::Null) : q.FieldByName(campo).Value();
    q.Close();
    return r;
}

// The queue row's flags once its complete XML is stored.
void MarcaBaixado(double idFila, bool manual, const char* retorno) {
    foundation_detail::Consulta q;
    q.Linha("UPDATE korva_fis.mde_consultaretorno");
    q.Linha("   SET cienciaoperacao_confirmada = 'S',");
    q.Linha("       xml_download = 'S',");
    q.Linha("       xml_exportado = 'S'");
    if (manual) q.Linha("     , arquivo_xml_invalido = 'N', origem_xml = 'M', ignorar_importacao = 0");
    if (retorno) q.Linha("     , webservice_retorno = :webservice_retorno");
    q.Linha(" WHERE id_mdeconsultaretorno = :id_mdeconsultaretorno");
    if (retorno) q.ParamByName("WEBSERVICE_RETORNO").SetAsString(retorno);
    q.ParamByName("ID_MDECONSULTARETORNO").SetAsFloat(idFila);
    q.ExecSQL();
}

void InsereXML(const rtl::Variant& id, const std::string& chave, double idFila, const std::string& especie,
               const std::string& xml) {
    foundation_detail::Consulta q;
    if (id.IsNullOrEmpty()) {
        q.Linha("INSERT INTO korva_fis.mde_xmlnfe (chave, id_mdeconsultaretorno, tipo_consulta, arquivo_xml)");
        q.Linha("VALUES (:chave, :id_mdeconsultaretorno, upper(:tipo_consulta), :arquivo_xml)");
    } else {
        q.Linha("INSERT INTO korva_fis.mde_xmlnfe (id_xmlnfe, chave, id_mdeconsultaretorno, tipo_consulta, arquivo_xml)");
        q.Linha("VALUES (:id_xmlnfe, :chave, :id_mdeconsultaretorno, upper(:tipo_consulta), :arquivo_xml)");
        q.ParamByName("ID_XMLNFE").SetAsFloat(rtl::StrToFloat(id.AsString()));
    }
    q.ParamByName("CHAVE").SetAsString(chave);
    q.ParamByName("ID_MDECONSULTARETORNO").SetAsFloat(idFila);
    q.ParamByName("TIPO_CONSULTA").SetAsString(especie);
    q.ParamByName("ARQUIVO_XML").DataType = db::ftMemo;
    q.ParamByName("ARQUIVO_XML").SetAsString(xml);
    q.ExecSQL();
}

// A stored XML row's file replaced by the document downloaded.
void SubstituiXML(const rtl::Variant& idXml, const std::string& xml) {
    foundation_detail::Consulta q;
    q.Linha("UPDATE korva_fis.mde_xmlnfe SET arquivo_xml = :arquivo_xml WHERE id_xmlnfe = :id_xmlnfe");
    q.ParamByName("ARQUIVO_XML").DataType = db::ftMemo;
    q.ParamByName("ARQUIVO_XML").SetAsString(xml);
    q.ParamByName("ID_XMLNFE").SetValue(idXml);
    q.ExecSQL();
}

// The text of one stored XML row.
std::string XmlGuardado(const rtl::Variant& idXml) {
    foundation_detail::Consulta q;
    q.Linha("select arquivo_xml from korva_fis.mde_xmlnfe where id_xmlnfe = :id_xmlnfe");
    q.ParamByName("ID_XMLNFE").SetValue(idXml);
    q.Open();
    return q.IsEmpty() ? std::string() : q.FieldByName("ARQUIVO_XML").AsString();
}

}  // namespace

// ---- the result log ------------------------------------------------------------------------

void TF_Nota_Entrada_Novo::adicionaResultado(const std::string& texto, vcl::TColor cor, vcl::TFontStyles estilo) {
    redtResultado->SelAttributes.Color = cor;
    redtResultado->SelAttributes.Style = estilo;
    redtResultado->AppendLine(texto);
    // Each line shows at once while a long action runs.
    vcl::Application->ProcessMessages();
}

void TF_Nota_Entrada_Novo::configuraServidorXML() {
    Q_ParametrosEDoc->Close();
    Q_ParametrosEDoc->Open();
    db::TQuery& p = *Q_ParametrosEDoc;
    bool completo = !p.IsEmpty();
    for (const auto& par : xmlimport_detail::ParametrosServidorXML)
        if (p.IsEmpty() || p.FieldByName(par.Campo).IsNull()) {
            adicionaResultado(par.Texto, kLogVermelho, {});
            completo = false;
        }
    const std::string cnpj = p.IsEmpty() ? std::string() : p.FieldByName("cnpj").AsString();
    e_delimitador = p.IsEmpty() ? std::string() : p.FieldByName("edoc_delimitador").AsString();
    if (e_delimitador.empty()) e_delimitador = "|";
    if (!completo) throw rtl::Exception("Atenção! Host não configurado para CNPJ " + cnpj);
    ServerURL = xmlimport_detail::EnderecoServidorXML(p.FieldByName("xml_host").AsString(),
                                                      p.FieldByName("xml_porta").AsString());
    xmlimport_detail::PreparaClienteXML(*IdHTTP1, cnpj, p.FieldByName("xml_grupo").AsString(),
                                        p.FieldByName("xml_usuario").AsString(), p.FieldByName("xml_senha").AsString());
    adicionaResultado("Conectado no e-Doc (" + ServerURL + "). CNPJ: " + cnpj, vcl::clBlack, {});
}

// ---- the list ------------------------------------------------------------------------------------

void TF_Nota_Entrada_Novo::Q_ImportaXMLBeforeOpen(db::TDataSet&) {
    Q_ImportaXML->ParamByName("IGNORAR_IMPORTACAO").DataType = db::ftInteger;
    Q_ImportaXML->ParamByName("IGNORAR_IMPORTACAO").SetAsInteger(cbExibiDocumentosImportacaoXmllgnorada->Checked() ? 1
                                                                                                                   : 0);
}

void TF_Nota_Entrada_Novo::view_ImportacaoXmlCustomDrawCell(vcl::TcxCustomGridTableView* Sender, vcl::TCanvas* ACanvas,
                                                            vcl::TcxGridTableDataCellViewInfo* AViewInfo, bool&) {
    ACanvas->Font.Color = vcl::clBlack;
    ACanvas->Font.Style = {};
    auto valor = [&](const char* campo) {
        vcl::TcxGridColumn* c = Sender->GetColumnByFieldName(campo);
        if (!c || !AViewInfo->GridRecord) return std::string();
        const rtl::Variant v = AViewInfo->GridRecord->Values(c->Index());
        return v.IsNullOrEmpty() ? std::string() : v.AsString();
    };
    if (rtl::UpperCase(valor("SITUACAO")) != "AUTORIZADA") {
        ACanvas->Font.Style = {vcl::fsStrikeOut};
    } else {
        const std::string mde = valor("MDE"), xml = valor("XML"), cadastrado = valor("CADASTRADO"),
                          evento = valor("EVENTO"), ciencia = valor("CIENCIAOPERACAO_CONFIRMADA"),
                          origem = valor("ORIGEM_XML");
        auto um = [](const std::string& v, std::initializer_list<const char*> lista) {
            for (const char* l : lista)
                if (v == l) return true;
            return false;
        };
        const bool manifestado = um(mde, {"Sim", "Sim/Confirmado"});
        vcl::TLabel* legenda = nullptr;
        if (mde == "Não" && xml == "Não" && cadastrado == "Não" && ciencia == "N" && origem == "A")
            legenda = lblLegendaPendente;
        else if (mde == "Sim" && xml == "Não" && cadastrado == "Não" && um(evento, {"2", "CC"}) && ciencia == "S" &&
                 origem == "A")
            legenda = lblLegendaManifestado;
        else if (mde == "Sim/Confirmado" && xml == "Não" && cadastrado == "Não" && um(evento, {"1", "CO"}) &&
                 ciencia == "S" && origem == "A")
            legenda = lblLegendaConfirmado;
        else if (mde == "Sim" && xml == "Não" && cadastrado == "Não" && um(evento, {"3", "4", "DO", "OR"}) &&
                 ciencia == "S" && origem == "A")
            legenda = lblLegendaDesconhecimento;
        else if (manifestado && xml == "Sim" && cadastrado == "Não" && ciencia == "S" && origem == "A")
            legenda = lblLegendaBaixadoAutomatico;
        else if (origem == "M")
            legenda = lblLegendaBaixadoManual;
        else if (manifestado && ciencia == "N" && origem == "A")
            legenda = lblLegendaPendente;
        if (legenda) ACanvas->Font.Color = legenda->Font.Color;
    }
    if (AViewInfo->Selected) {
        ACanvas->Font.Color = vcl::clWhite;
        ACanvas->Brush.Color = vcl::TColor(0x800000);
    }
    ACanvas->FillRect(AViewInfo->Bounds);
}

void TF_Nota_Entrada_Novo::view_ImportacaoXmlMdeDescricaoGetProperties(vcl::TcxGridColumn* Sender,
                                                                      vcl::TcxCustomGridRecord* ARecord,
                                                                      vcl::TcxCustomEditProperties*& AProperties) {
    vcl::TcxGridColumn* mde = Sender->GridView()->GetColumnByFieldName("MDE");
    if (!ARecord || !mde) return;
    const std::string v = ARecord->DisplayTexts(mde->Index());
    if (v == "Sim" || v == "Sim/Confirmado") AProperties = &cxEditRepository1ButtonItem1->Properties;
}

// ---- selection -----------------------------------------------------------------------------------

void TF_Nota_Entrada_Novo::view_ImportacaoXmlCheckEditValueChanged(rtl::TObject*) {
    if (!Q_ImportaXML->Active() || Q_ImportaXML->IsEmpty()) return;
    validaEspecieSelecionada(Q_ImportaXML->FieldByName("ESPECIE").AsString());
}

void TF_Nota_Entrada_Novo::validaEspecieSelecionada(const std::string& especie) {
    db::TQuery& q = *Q_ImportaXML;
    if (q.FieldByName("check").AsInteger() != 1) return;
    const int check = view_ImportacaoXmlCheck->Index();
    const int esp = view_ImportacaoXml->GetColumnByFieldName("ESPECIE")->Index();
    auto& dc = view_ImportacaoXml->DataController;
    for (int r = 0; r < dc.RecordCount(); ++r) {
        const rtl::Variant marcado = dc.Values(r, check);
        const rtl::Variant outra = dc.Values(r, esp);
        if (marcado.IsNullOrEmpty() || marcado.AsFloat() != 1) continue;
        if ((outra.IsNullOrEmpty() ? std::string() : outra.AsString()) == especie) continue;
        adicionaResultado("Não é permitido selecionar NF-e e CTe simultaneamente!", kLogVermelho, {});
        if (q.State() == db::dsBrowse) q.Edit();
        q.FieldByName("check").SetAsInteger(0);
        q.Post();
        return;
    }
}

void TF_Nota_Entrada_Novo::marcaSelecao(int valor) {
    inbound_detail::MarcaCadaLinha(*Q_ImportaXML, [valor](bool) { return valor; });
}

void TF_Nota_Entrada_Novo::inverteSelecao() {
    inbound_detail::MarcaCadaLinha(*Q_ImportaXML, [](bool marcado) { return marcado ? 0 : 1; });
}

void TF_Nota_Entrada_Novo::b_SelecionarTodosClick(rtl::TObject*) { marcaSelecao(1); }
void TF_Nota_Entrada_Novo::b_DesmarcarTodosClick(rtl::TObject*) { marcaSelecao(0); }
void TF_Nota_Entrada_Novo::b_InverterSelecaoClick(rtl::TObject*) { inverteSelecao(); }

int TF_Nota_Entrada_Novo::contaSelecionadas() {
    return inbound_detail::ContaMarcadas(*view_ImportacaoXml, view_ImportacaoXmlCheck->Index(), nullptr);
}

int TF_Nota_Entrada_Novo::contaSelecionadasAutorizadas() {
    return inbound_detail::ContaMarcadas(*view_ImportacaoXml, view_ImportacaoXmlCheck->Index(), "AUTORIZADA");
}

// ---- ignoring a document ------------------------------------------------------------------------

void TF_Nota_Entrada_Novo::MarcaIgnorarImportacao(int valor, const std::string& pergunta) {
    if (!Q_ImportaXML->Active() || Q_ImportaXML->IsEmpty()) return;
    if (vcl::MessageDlg(pergunta, vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}, 0) != vcl::mrYes) return;
    Executa({"UPDATE korva_fis.mde_consultaretorno SET ignorar_importacao = :ignorar_importacao",
             "WHERE id_mdeconsultaretorno = :id_mdeconsultaretorno"},
            {{"IGNORAR_IMPORTACAO", rtl::Variant(valor)},
             {"ID_MDECONSULTARETORNO", Q_ImportaXML->FieldByName("ID_MDECONSULTARETORNO").Value()}});
    btnLocalizaClick(btnLocaliza);
}

void TF_Nota_Entrada_Novo::btnIgnorarImportacaoClick(rtl::TObject*) {
    MarcaIgnorarImportacao(1, "Deseja realmente marcar esse documento como \"Importação de XML ignorada\"?");
}

void TF_Nota_Entrada_Novo::btnDesfazerIgnorarImportacaoClick(rtl::TObject*) {
    MarcaIgnorarImportacao(0, "Deseja realmente desmarcar esse documento como \"Importação de XML ignorada\"?");
}

void TF_Nota_Entrada_Novo::cbExibiDocumentosImportacaoXmllgnoradaClick(rtl::TObject*) {
    const bool ignorados = cbExibiDocumentosImportacaoXmllgnorada->Checked();
    btnIgnorarImportacao->SetVisible(!ignorados);
    btnDesfazerIgnorarImportacao->SetVisible(ignorados);
    btnLocalizaClick(cbExibiDocumentosImportacaoXmllgnorada);
}

// ---- manual import -------------------------------------------------------------------------------

std::string TF_Nota_Entrada_Novo::CnpjEmpresaSelecionada() { return CnpjDaEmpresa(rtl::Variant(EmpresaCombo())); }

std::string TF_Nota_Entrada_Novo::CnpjDaEmpresa(const rtl::Variant& Empresa) {
    const rtl::Variant v = U_KORVA::RetornaCampo("KORVA_FIS.EMPRESA", "CGC", "CODIGO_EMPRESA", "", Empresa);
    return v.IsNullOrEmpty() ? std::string() : v.AsString();
}

void TF_Nota_Entrada_Novo::PesquisaFilaMantendoLog() {
    vLimpaMemo = false;
    btnLocalizaClick(btnLocaliza);
}

void TF_Nota_Entrada_Novo::btnImportarManualClick(rtl::TObject*) {
    dlgOpenXML->Files.Clear();
    if (!dlgOpenXML->Execute()) return;
    std::vector<std::string> arquivos;
    for (int i = 0; i < dlgOpenXML->Files.Count(); ++i) arquivos.push_back(dlgOpenXML->Files[i]);
    if (arquivos.empty() && !dlgOpenXML->FileName.empty()) arquivos.push_back(dlgOpenXML->FileName);
    for (const std::string& a : arquivos) {
        leEstruturaXML(a);
        if (XmlManual.Valido) insereXMLManual();
    }
    PesquisaFilaMantendoLog();
}

void TF_Nota_Entrada_Novo::leEstruturaXML(const std::string& arquivo) {
    XmlManual = {};
    XmlManual.Texto = rtl::ReadFileText(arquivo);
    xmldom::IXMLNodePtr raiz, grupo;
    try {
        CarregaSemDTD(*XMLDocument1, XmlManual.Texto);
        raiz = XMLDocument1->DocumentElement();
    } catch (const rtl::Exception&) {
        raiz = nullptr;  // not XML at all: no structure either
    }
    const bool cte = raiz && raiz->LocalName() == "cteProc";
    XmlManual.Especie = cte ? "CTe" : "NFe";
    if (RaizCompleta(raiz)) grupo = cte ? No(raiz, {"CTe", "infCte"}) : No(raiz, {"NFe", "infNFe"});
    XmlManual.Chave = ChaveDoProtocolo(raiz);
    // A key that is not 44 digits could not name its rows: refused as a
    // file without the structure.
    if (!grupo || !edoc::ChaveDeAcesso(XmlManual.Chave)) {
        vcl::MessageDlg("Erro ao encontrar a estrutura do XML.", vcl::mtError, {vcl::mbOK}, 0);
        return;
    }
    std::string emissao = Texto(No(grupo, {"ide", "dhEmi"}));
    // An NF-e of layout 2.00 is issued by day, in dEmi, without a time.
    if (emissao.empty() && !cte)
        if (const std::string dia = Texto(No(grupo, {"ide", "dEmi"})); !dia.empty()) emissao = dia + "T00:00:00";
    XmlManual.Emissao = DataHoraIso(emissao.substr(0, 19));
    XmlManual.Serie = Texto(No(grupo, {"ide", "serie"}));
    XmlManual.Numero = Texto(No(grupo, {"ide", cte ? "nCT" : "nNF"}));
    XmlManual.ValorTotal = cte ? Texto(No(grupo, {"vPrest", "vTPrest"})) : Texto(No(grupo, {"total", "ICMSTot", "vNF"}));
    XmlManual.CnpjEmitente = Texto(No(grupo, {"emit", "CNPJ"}));
    XmlManual.NomeEmitente = Texto(No(grupo, {"emit", "xNome"}));
    XmlManual.Valido = true;
}

namespace xmlimport_detail {

std::string CNPJTomador(const std::string& Xml, const std::string& Especie) {
    auto doc = xmldom::NewXMLDocumentObject();
    try {
        CarregaSemDTD(*doc, Xml);
    } catch (const rtl::Exception&) {
        return "";
    }
    xmldom::IXMLNodePtr raiz = doc->DocumentElement();
    // The information group below the root (nfeProc/cteProc) or as the root.
    auto grupo = [&](const char* documento, const char* inf) -> xmldom::IXMLNodePtr {
        if (!raiz) return nullptr;
        if (raiz->LocalName() == documento) return No(raiz, {inf});
        return No(raiz, {documento, inf});
    };
    if (Especie == "NFe") return Texto(No(grupo("NFe", "infNFe"), {"dest", "CNPJ"}));
    if (Especie != "CTe") return "";
    xmldom::IXMLNodePtr inf = grupo("CTe", "infCte");
    if (!inf) return "";
    // The layouts before 3.00 name the group toma03.
    xmldom::IXMLNodePtr toma3 = No(inf, {"ide", "toma3"});
    if (!toma3) toma3 = No(inf, {"ide", "toma03"});
    // A taker that is none of the four parties comes in toma4 with its own
    // tax number, which the sender's must not stand for.
    if (xmldom::IXMLNodePtr toma4 = toma3 ? nullptr : No(inf, {"ide", "toma4"})) {
        const std::string cnpj = Texto(No(toma4, {"CNPJ"}));
        return cnpj.empty() ? Texto(No(toma4, {"CPF"})) : cnpj;
    }
    const std::string toma = toma3 ? rtl::Trim(Texto(No(toma3, {"toma"}))) : "0";
    const char* papeis[] = {"rem", "exped", "receb", "dest"};
    if (toma.size() != 1 || toma[0] < '0' || toma[0] > '3') return "";
    return Texto(No(inf, {papeis[toma[0] - '0'], "CNPJ"}));
}

std::string RecusaDoTomador(const std::string& Xml, const std::string& Especie, const std::string& Cgc,
                            const std::string& Chave) {
    // A taker the document does not name is nobody's: not even a company
    // registered without its number.
    const std::string tomador = CNPJTomador(Xml, Especie);
    if (!U_Geral::SomenteNumeros(tomador).empty() && MesmoCNPJ(tomador, Cgc)) return "";
    std::string chave = Chave;
    if (chave.empty()) chave = LeDocumentoCompleto(Xml).Chave;
    return "Não é permitido importar a chave " + chave + " Tomador diferente da empresa selecionada";
}

}  // namespace xmlimport_detail

std::string TF_Nota_Entrada_Novo::retornaCNPJTomador(const std::string& xml, const std::string& especie) {
    return xmlimport_detail::CNPJTomador(xml, especie);
}

std::string TF_Nota_Entrada_Novo::proximoValorSequence(const std::string& nome) {
    try {
        foundation_detail::Consulta q;
        q.Linha("SELECT " + nome + ".nextval ID FROM DUAL ");
        q.Open();
        return q.FieldByName("ID").AsString();
    } catch (const rtl::Exception& e) {
        throw rtl::Exception("Erro ao criar a sequence: " + e.Message());
    }
}

void TF_Nota_Entrada_Novo::insereXMLManual() {
    const TXMLManual& x = XmlManual;
    const std::string cgc = CnpjEmpresaSelecionada();
    const rtl::Variant empresa = Verifica(*qryImportaXMLValidaMatriz, "CGC", cgc, "CODIGO_EMPRESA");
    const std::string prefixo = "Não é permitido importar a chave " + x.Chave;
    if (!Verifica(*qryImportaXMLValidaNota, "CHAVE_ACESSO", x.Chave, "SEQUENCIAL_NOTA_ENTRADA").IsNullOrEmpty()) {
        adicionaResultado(prefixo + ", pois já possui uma nota de entrada", kLogVermelho, {});
        return;
    }
    if (const std::string recusa = xmlimport_detail::RecusaDoTomador(x.Texto, x.Especie, cgc, x.Chave);
        !recusa.empty()) {
        adicionaResultado(recusa, kLogVermelho, {});
        return;
    }
    if (!Verifica(*qryImportaXMLValidaDownload, "CHAVE", x.Chave, "ID_XMLNFE").IsNullOrEmpty()) {
        adicionaResultado(prefixo + " já possui download", kLogVermelho, {});
        return;
    }
    const rtl::Variant fila = Verifica(*qryImportaXMLValidaRetorno, "CHAVE", x.Chave, "ID_MDECONSULTARETORNO");
    if (fila.IsNullOrEmpty()) {
        const double id = rtl::StrToFloat(proximoValorSequence("korva_fis.sq_mdeconsultaretorno"));
        foundation_detail::Consulta q;
        q.Linha("INSERT INTO korva_fis.mde_consultaretorno (id_mdeconsultaretorno, codigo_empresa, nsu, chave, handle,")
            .Linha("       dhemi, tipo_consulta, serie, nnf, situacao_nfe, valor_total, cnpj_emitente, nome_emitente,")
            .Linha("       cienciaoperacao_confirmada, xml_download, xml_exportado, arquivo_xml_invalido,")
            .Linha("       data_hora_criacao, webservice_retorno, chave_importadamanual, ignorar_importacao, origem_xml)")
            .Linha("VALUES (:id_mdeconsultaretorno, :codigo_empresa, 99999, :chave, '99999',")
            .Linha("       :dhemi, upper(:tipo_consulta), :serie, :nnf, 'AUTORIZADA', :valor_total, :cnpj_emitente,")
            .Linha("       :nome_emitente, 'N', 'N', 'N', 'N', sysdate, 'Importaçao Manual', 'N', 0, 'M')");
        q.ParamByName("ID_MDECONSULTARETORNO").SetAsFloat(id);
        q.ParamByName("CODIGO_EMPRESA").SetValue(empresa);
        q.ParamByName("CHAVE").SetAsString(x.Chave);
        q.ParamByName("DHEMI").DataType = db::ftDateTime;
        q.ParamByName("DHEMI").SetValue(x.Emissao);
        q.ParamByName("TIPO_CONSULTA").SetAsString(x.Especie);
        q.ParamByName("SERIE").SetAsString(x.Serie);
        q.ParamByName("NNF").SetAsString(x.Numero);
        // The XML's decimal text, read with its point.
        q.ParamByName("VALOR_TOTAL").DataType = db::ftFloat;
        if (double v = 0; rtl::TryStrToFloat(x.ValorTotal, v, rtl::InvariantFormatSettings()))
            q.ParamByName("VALOR_TOTAL").SetAsFloat(v);
        else
            q.ParamByName("VALOR_TOTAL").Clear();
        q.ParamByName("CNPJ_EMITENTE").SetAsString(x.CnpjEmitente);
        q.ParamByName("NOME_EMITENTE").SetAsString(x.NomeEmitente);
        q.ExecSQL();
        InsereXML(rtl::Variant(proximoValorSequence("korva_fis.sq_xmlnfe")), x.Chave, id, x.Especie, x.Texto);
        MarcaBaixado(id, true, nullptr);
        adicionaResultado("Importada a chave " + x.Chave + "com sucesso", kLogVerde, {});
        return;
    }
    const double id = fila.AsFloat();
    InsereXML(rtl::Variant(proximoValorSequence("korva_fis.sq_xmlnfe")), x.Chave, id, x.Especie, x.Texto);
    MarcaBaixado(id, true, nullptr);
    adicionaResultado("Importada a chave " + x.Chave + " com retorno DFe com sucesso", kLogVerde, {});
}

TF_Nota_Entrada_Novo::TDocZip TF_Nota_Entrada_Novo::UltimoDocZip(const std::string& resposta, bool nfe) {
    auto doc = xmldom::NewXMLDocumentObject();
    CarregaSemDTD(*doc, resposta);
    const xmldom::TXPathNamespaces ns = {{"nfe", "http://www.portalfiscal.inf.br/nfe"},
                                         {"cte", "http://www.portalfiscal.inf.br/cte"}};
    const std::vector<xmldom::IXMLNodePtr> zips =
        xmldom::SelectNodes(doc->Node(), nfe ? "//nfe:docZip" : "//cte:docZip", ns);
    TDocZip r;
    if (zips.empty()) return r;
    const xmldom::IXMLNodePtr& ultimo = zips.back();
    r.Existe = true;
    r.Conteudo = ultimo->Text();
    if (ultimo->HasAttribute("schema")) r.Esquema = ultimo->GetAttribute("schema").AsString();
    return r;
}

// ---- forced download ---------------------------------------------------------------------------

void TF_Nota_Entrada_Novo::btnForcarDownloadXMLClick(rtl::TObject*) {
    db::TQuery& q = *Q_ImportaXML;
    if (!q.Active() || q.IsEmpty()) return;
    const std::string chave = q.FieldByName("CHAVE").AsString();
    const std::string especie = rtl::UpperCase(q.FieldByName("ESPECIE").AsString());
    const double idFila = q.FieldByName("ID_MDECONSULTARETORNO").AsFloat();
    const std::string nsu = q.FieldByName("NSU_COMPLETO").AsString();

    qryImportaXMLValidaArquivo->Close();
    qryImportaXMLValidaArquivo->ParamByName("CHAVE").SetAsString(chave);
    qryImportaXMLValidaArquivo->Open();
    if (!qryImportaXMLValidaArquivo->IsEmpty() &&
        qryImportaXMLValidaArquivo->FieldByName("TEM_ARQUIVO").AsString() == "N")
        Executa({"DELETE from korva_fis.mde_xmlnfe", "WHERE id_xmlnfe    = :id_xmlnfe"},
                {{"ID_XMLNFE", qryImportaXMLValidaArquivo->FieldByName("ID_XMLNFE").Value()}});
    qryImportaXMLValidaArquivo->Close();

    q.DisableControls();
    // On every way out the row is found again and the display unfrozen, each
    // whatever became of the other; finding it fires the grid's events, and
    // their failure never hides an error already on its way out.
    rtl::TFinally descongela([&q] { q.EnableControls(); });
    rtl::TFinally reposiciona([&q, &chave] {
        if (q.Active()) q.Locate("CHAVE", rtl::Variant(chave));
    });

    const bool nfe = especie == "NFE";
    // A row imported by hand carries 99999 in place of a distribution NSU,
    // the only thing the CT-e service is asked by; its XML came with it.
    if (!nfe && q.FieldByName("NSU").AsFloat() == 99999 && q.FieldByName("ORIGEM_XML").AsString() == "M") {
        adicionaResultado("Download não realizado: CTe importado manualmente, sem NSU da distribuição", kLogVermelho,
                          {});
        vAborta = true;
        PesquisaFilaMantendoLog();
        return;
    }
    const int empresa = int(EmpresaCombo());
    std::unique_ptr<edoc::TspdNFe> compNFe;
    std::unique_ptr<edoc::TspdCTe> compCTe;
    bool pesquisa = true;
    try {
        std::string resposta;
        if (nfe) {
            compNFe = U_ControleTipoDocumento::criarComponenteNFe(empresa);
            const std::string uf = U_Nota_Entrada_Novo::RetornaCodigoOrgaoSefaz(compNFe->UF);
            adicionaResultado("Executando download da NFe.", vcl::clBlack, {});
            resposta = compNFe->ConsultarDistribuicaoDFeChave(uf, compNFe->CNPJ, chave);
        } else {
            compCTe = U_ControleTipoDocumento::criarComponenteCTe(empresa);
            const std::string uf = U_Nota_Entrada_Novo::RetornaCodigoOrgaoSefaz(compCTe->UF);
            adicionaResultado("Executando download da CTe.", vcl::clBlack, {});
            resposta = compCTe->ConsultarDistribuicaoDFe(uf, compCTe->CNPJ, nsu, edoc::tnNSU);
        }
        const U_KORVA::TRetornoManager retorno = Aberturas::Abre<Aberturas::lerRetornoConsultaSituacao>(resposta);
        // The last document of the batch is the one judged and the one kept.
        const TDocZip ultimo = UltimoDocZip(resposta, nfe);
        const std::string& esquema = ultimo.Esquema;
        const std::string nomeEspecie = nfe ? "NFe" : "CTe";
        // The key keeps one stored row, the one its readers take.
        const rtl::Variant guardado = Verifica(*Q_VerificaXML, "CHAVE", chave, "ID_XMLNFE");
        const bool documento =
            retorno.situacao == "138" && esquema.find(nfe ? "procNFe" : "procCTe") != std::string::npos;
        const std::string xml =
            documento ? edoc::TspdNFe::DescompactarXMLZip(rtl::Trim(ultimo.Conteudo)) : std::string();
        // Asked by NSU, the service gives whatever the number holds: only the
        // document of the row's own key is stored under it.
        if (documento && edoc::ChaveConfere(LeDocumentoCompleto(xml).Chave, rtl::Trim(chave))) {
            if (guardado.IsNullOrEmpty())
                InsereXML(rtl::Null, chave, idFila, especie, xml);
            else
                SubstituiXML(guardado, xml);
            MarcaBaixado(idFila, false, nfe ? "Download NFe gerado a partir da importação" : nullptr);
            adicionaResultado("Download da " + nomeEspecie + especie + " concluído.", kLogVerde, {});
        } else if (esquema.find(nfe ? "resNFe" : "resCTe") != std::string::npos) {
            adicionaResultado("Xml completo ainda não disponível, caso a chave não possua um manifesto de ciência "
                              "execute-o novamente e aguarde até a Sefaz disponibilizar o arquivo completo.",
                              kLogAzul, {});
            // A complete document already stored (the clerk's own file, an
            // earlier download) stays with the row's flags: the note is made
            // from it. Only what is no document goes.
            if (guardado.IsNullOrEmpty() || !LeDocumentoCompleto(XmlGuardado(guardado)).Completo) {
                if (!guardado.IsNullOrEmpty())
                    Executa({"DELETE from korva_fis.mde_xmlnfe WHERE id_xmlnfe = :id_xmlnfe"},
                            {{"ID_XMLNFE", guardado}});
                Executa({"UPDATE korva_fis.mde_consultaretorno",
                         "   SET cienciaoperacao_confirmada = 'N', xml_download = 'N', xml_exportado = 'N',",
                         "       webservice_retorno = 'XML Resumo'",
                         " WHERE id_mdeconsultaretorno = :id_mdeconsultaretorno"},
                        {{"ID_MDECONSULTARETORNO", rtl::Variant(idFila)}});
                vAborta = true;
            }
            pesquisa = false;
        } else {
            // No document, another key's, a refusal or an event only: the
            // row stays as it was, and the clerk reads the service's own
            // answer.
            adicionaResultado("Download não realizado: " + retorno.situacao + " - " + retorno.descricaoSituacao,
                              kLogVermelho, {});
            vAborta = true;
        }
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception&) {
        adicionaResultado("Indisponibilidade na consulta com a Sefaz, aguarde e tente novamente mais tarde.", kLogVermelho,
                          {});
        if (nfe) throw;
    }
    compNFe.reset();
    compCTe.reset();
    if (pesquisa) PesquisaFilaMantendoLog();
}
