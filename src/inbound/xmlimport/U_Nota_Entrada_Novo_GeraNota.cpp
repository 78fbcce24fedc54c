// The import tab's "&Gerar Nota Entrada": one checked, authorised document
// of the queue asked of the tax service, marked when cancelled, downloaded
// when its XML is missing, refused after a refusing manifest, and handed to
// the NF-e 4.00 / CT-e 3.00 mapping screen, which the clerk completes and
// posts.
#include <memory>
#include <string>
#include <vector>

#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "edoc/Components.h"
#include "foundation/Aberturas.h"
#include "foundation/U_ControleTipoDocumento_Componentes.h"
#include "foundation/U_KORVA.h"
#include "foundation/aberturas/Edoc.h"
#include "foundation/detail/Consulta.h"
#include "inbound/SituacaoSefaz.h"
#include "inbound/xmlimport/ServidorXML.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "inbound/xmlimport/U_Nota_Entrada_Novo.h"
#include "inbound/xmlimport/detail/Workspace.h"
#include "rtl/Classes.h"
#include "rtl/Exception.h"
#include "rtl/Finally.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/cxGrid.h"
#include "xmlbinding/cte_v200/procCTe_v200.h"
#include "xmldom/XMLDoc.h"

namespace {

using inbound_detail::kLogVermelho;

// A checked, authorised row of the queue as the action reads it.
struct TDocumentoFila {
    std::string Chave, Xml, Evento, Documento, Especie;
    double IdFila = 0;
};

// The manifest events under which no inbound note may be made.
bool EventoRecusa(const std::string& evento) {
    for (const char* e : {"3", "4", "DO", "OR", "X"})
        if (evento == e) return true;
    return false;
}

void MarcaFila(std::initializer_list<const char*> linhas, double idFila) {
    foundation_detail::Consulta q;
    for (const char* l : linhas) q.Linha(l);
    q.ParamByName("ID_MDECONSULTARETORNO").SetAsFloat(idFila);
    q.ExecSQL();
}

// A mapping screen this import created. Released, it takes the global
// pointer with it: a screen that is not shown would otherwise stay hidden
// with the workspace, one more for every refused document.
class TTelaCriada {
public:
    void Define(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo* tela) {
        tela_ = tela;
        viva_ = tela ? tela->Alive() : rtl::TAliveToken();
    }
    // The screen goes to the caller, who releases it.
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo* Entrega() {
        TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo* t = tela_;
        Define(nullptr);
        return t;
    }
    // Leaves alone a screen already freed, and a global pointer that moved
    // to a screen of someone else.
    void Libera() {
        const bool viva = bool(viva_);
        TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo* t = Entrega();
        if (!t || !viva) return;
        if (F_Nota_Entrada_DE_PARA_Produtos_V3_Novo == t) F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = nullptr;
        t->Release();
    }

private:
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo* tela_ = nullptr;
    rtl::TAliveToken viva_;
};

const char* const kVersaoNaoSuportada =
    "Versão de XML não suportada! Apenas permitida versão 4.00 do layout da NFe!";

}  // namespace

U_KORVA::TRetornoManager TF_Nota_Entrada_Novo::ConsultaSituacaoFila(const std::string& chave,
                                                                   const std::string& especie) {
    const int empresa = int(EmpresaCombo());
    std::string resposta;
    if (especie == "NFE") {
        std::unique_ptr<edoc::TspdNFe> c = U_ControleTipoDocumento::criarComponenteNFe(empresa);
        const std::string uf = U_Nota_Entrada_Novo::RetornaCodigoOrgaoSefaz(c->UF);
        adicionaResultado("Consultando situação da NFe na Sefaz.", vcl::clBlack, {});
        resposta = c->ConsultarDistribuicaoDFeChave(uf, c->CNPJ, chave);
        const TDocZip zip = UltimoDocZip(resposta, true);
        if (zip.Existe && !rtl::Trim(zip.Conteudo).empty())
            resposta = edoc::TspdNFe::DescompactarXMLZip(rtl::Trim(zip.Conteudo));
    } else {
        std::unique_ptr<edoc::TspdCTe> c = U_ControleTipoDocumento::criarComponenteCTe(empresa);
        // The issuer's state, from the key's first two digits.
        int orgao = 0;
        if (chave.size() >= 2 && rtl::TryStrToInt(chave.substr(0, 2), orgao))
            c->UF = U_Nota_Entrada_Novo::RetornaUFOrgaoSefaz(orgao);
        adicionaResultado("Consultando situação do CTe na Sefaz.", vcl::clBlack, {});
        resposta = c->ConsultarCT(chave);
    }
    return Aberturas::Abre<Aberturas::lerRetornoConsultaSituacao>(resposta);
}

void TF_Nota_Entrada_Novo::b_importa_notaClick(rtl::TObject*) {
    const int autorizadas = contaSelecionadasAutorizadas();
    if (autorizadas == 0) {
        adicionaResultado("Nenhuma nota foi selecionada para gerar a entrada!", kLogVermelho, {});
        return;
    }
    if (autorizadas > 1) {
        const char* texto = "Não é permitido selecionar mais que 1 nota simultaneamente!";
        adicionaResultado(texto, kLogVermelho, {});
        vcl::MessageDlg(texto, vcl::mtWarning, {vcl::mbOK}, 0);
        return;
    }
    if (db::TDatabase* base = db::TDatabase::Find("Data_Base"); base && base->InTransaction()) base->Commit();
    redtResultado->Lines.Clear();

    // The rows are read first: the download and the search reopen the list.
    std::vector<TDocumentoFila> documentos;
    auto& dc = view_ImportacaoXml->DataController;
    auto coluna = [&](const char* campo) { return view_ImportacaoXml->GetColumnByFieldName(campo)->Index(); };
    auto texto = [&](int r, int c) {
        const rtl::Variant v = dc.Values(r, c);
        return v.IsNullOrEmpty() ? std::string() : v.AsString();
    };
    const int check = view_ImportacaoXmlCheck->Index(), chave = coluna("CHAVE"),
              xml = coluna("XML"), evento = coluna("EVENTO"), numero = coluna("NNF"), especie = coluna("ESPECIE"),
              id = coluna("ID_MDECONSULTARETORNO");
    for (int rec : inbound_detail::RegistrosMarcados(*view_ImportacaoXml, check, "AUTORIZADA"))
        documentos.push_back({texto(rec, chave), texto(rec, xml), texto(rec, evento), texto(rec, numero),
                              rtl::UpperCase(texto(rec, especie)), rtl::StrToFloatDef(texto(rec, id), 0)});

    for (const TDocumentoFila& d : documentos) {
        vAborta = false;
        idFilaImportacao = d.IdFila;
        const U_KORVA::TRetornoManager retorno = ConsultaSituacaoFila(d.Chave, d.Especie);
        const std::string estado = inbound::SituacaoCancelada(retorno.situacao) ? "CANCELADA" : "AUTORIZADA";
        if (estado == "CANCELADA") {
            MarcaFila({"update korva_fis.mde_consultaretorno set situacao_nfe = 'CANCELADA' where "
                       "ID_MDECONSULTARETORNO = :ID_MDECONSULTARETORNO"},
                      d.IdFila);
            adicionaResultado((d.Especie == "NFE" ? "Essa NFe foi cancelada na SEFAZ! Chave de acesso: "
                                                  : "Esse CTe foi cancelado na SEFAZ! Chave de acesso: ") +
                                  d.Chave,
                              kLogVermelho, {});
            vAborta = true;
        }
        qryImportaXMLValidaArquivo->Close();
        qryImportaXMLValidaArquivo->ParamByName("CHAVE").SetAsString(d.Chave);
        qryImportaXMLValidaArquivo->Open();
        const bool semArquivo = qryImportaXMLValidaArquivo->IsEmpty() ||
                                qryImportaXMLValidaArquivo->FieldByName("TEM_ARQUIVO").AsString() == "N";
        qryImportaXMLValidaArquivo->Close();
        if (!vAborta && estado == "AUTORIZADA" && (d.Xml == "Não" || semArquivo)) {
            adicionaResultado("Buscando xml pendente de importação.", vcl::clBlack, {});
            if (Q_ImportaXML->Active() && Q_ImportaXML->Locate("CHAVE", rtl::Variant(d.Chave)))
                btnForcarDownloadXMLClick(btnForcarDownloadXML);
        }
        if (!vAborta && estado != "AUTORIZADA") {
            adicionaResultado(retorno.descricaoSituacao, kLogVermelho, {});
            vAborta = true;
        }
        if (!vAborta && EventoRecusa(d.Evento)) {
            adicionaResultado("Não é permitido gerar entrada quando o evento do Manifesto é \"Desconhecimento da "
                              "Operação\", \"Operação não realizada\" ou \"Desacordo(CTe)\"! Chave de acesso: " +
                                  d.Chave,
                              kLogVermelho, {});
            vAborta = true;
        }
        // A refusal of the import keeps the abort, so that its line stays.
        if (!vAborta) importaDocumentoFila(rtl::Variant(EmpresaCombo()), d.Chave, d.Especie, d.Documento);
    }
    // The outcome lines stay when the last document was refused.
    vLimpaMemo = !vAborta;
    btnLocalizaClick(btnLocaliza);
}

void TF_Nota_Entrada_Novo::importaDocumentoFila(const rtl::Variant& codigoEmpresa, const std::string& chave,
                                               const std::string& especie, const std::string&) {
    Q_ParametrosEDoc->Close();
    Q_ParametrosEDoc->ParamByName("CODIGO_EMPRESA").SetValue(codigoEmpresa);
    Q_ParametrosEDoc->Open();
    codEmpresa = codigoEmpresa;
    const double empresa = codigoEmpresa.IsNullOrEmpty() ? 0 : codigoEmpresa.AsFloat();
    // Every refusal leaves vAborta set: the search that follows keeps the
    // log, so the clerk sees why no screen opened.
    vAborta = true;
    auto recusa = [&](const std::string& texto) { adicionaResultado(texto, kLogVermelho, {}); };
    auto erro = [&](const std::string& mensagem) {
        recusa("Erro ao importar XML: " + mensagem + " - Chave de Acesso: " + chave);
    };

    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo*& tela = F_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
    // Shown or refused, the screen goes when the document is done.
    TTelaCriada criada;
    rtl::TFinally libera([&] { criada.Libera(); });

    rtl::TStringList xml;
    try {
        // The key is bound, never written into the statement.
        foundation_detail::Consulta q;
        q.Linha("SELECT n.arquivo_xml ").Linha("  FROM korva_fis.mde_xmlnfe n  ").Linha(" WHERE  n.chave = :chave");
        q.ParamByName("CHAVE").SetAsString(rtl::Trim(chave));
        q.Open();
        if (q.IsEmpty()) throw rtl::EAbort();
        xml.SetText(q.FieldByName("ARQUIVO_XML").AsString());
        if (especie != "NFE") {
            carregaCTeV3(xml, especie);
            criada.Define(tela);
        }
    } catch (const std::exception& e) {
        erro(e.what());
        return;
    }

    if (especie == "NFE") {
        try {
            if (retornaVersaoXML(xml, especie) != "4.00") {
                recusa(std::string(kVersaoNaoSuportada) + " Chave de Acesso: " + chave);
                throw rtl::EAbort();
            }
            // The distribution also gives the carrier's and the authorised
            // parties' copies: only a note made out to the company is its purchase.
            if (const std::string r =
                    xmlimport_detail::RecusaDoTomador(xml.Text(), "NFe", CnpjDaEmpresa(codigoEmpresa), chave);
                !r.empty()) {
                recusa(r);
                return;
            }
            tela = vcl::CreateForm<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(this, tela);
            criada.Define(tela);
            tela->CodigoEmpresa = empresa;
            tela->UfEmpresa = Q_ParametrosEDoc->IsEmpty() ? std::string() : Q_ParametrosEDoc->FieldByName("UF").AsString();
            tela->nChaveAcesso = chave;
            tela->CarregaXML(xml.Text());
            tela->ExecutaWS(especie);
        } catch (const std::exception& e) {
            erro(e.what());
            return;
        }
        Q_ConsultaNota->Close();
        Q_ConsultaNota->ParamByName("codigo_empresa").SetValue(codigoEmpresa);
        Q_ConsultaNota->ParamByName("chave_acesso").SetAsString(chave);
        Q_ConsultaNota->Open();
        if (!Q_ConsultaNota->IsEmpty()) {
            recusa(xmlimport_detail::TextoNotaJaCadastrada(Q_ConsultaNota->FieldByName("NOTA_ENTRADA").AsString(),
                                                           Q_ConsultaNota->FieldByName("DATA_ENTRADA").AsString(),
                                                           chave));
            return;
        }
        const std::optional<double> fornecedor = xmlimport_detail::FornecedorDoEmitente(tela->CNPJEmitente);
        if (!fornecedor) {
            recusa("Fornecedor não cadastrado! Chave de Acesso: " + chave);
            return;
        }
        tela->codigo_fornecedor = *fornecedor;
    } else {
        // The distribution gives the company every CT-e it is named in; only
        // one it takes is its freight purchase.
        if (const std::string r =
                xmlimport_detail::RecusaDoTomador(xml.Text(), "CTe", CnpjDaEmpresa(codigoEmpresa), chave);
            !r.empty()) {
            recusa(r);
            return;
        }
        // The automatic tax rules of the screen read the company's state.
        tela->UfEmpresa = Q_ParametrosEDoc->IsEmpty() ? std::string() : Q_ParametrosEDoc->FieldByName("UF").AsString();
    }
    const std::string versao = retornaVersaoXML(xml, especie);
    if (especie == "NFE" ? versao != "4.00" : (versao != "3.00" && versao != "4.00")) {
        recusa(std::string(kVersaoNaoSuportada) + " Chave de Acesso: " + chave);
        return;
    }
    vAborta = false;
    tela->CodigoEmpresa = empresa;
    tela->nChaveAcesso = chave;
    tela->nEspecie = especie;
    tela->ShowModal();
}

std::string TF_Nota_Entrada_Novo::retornaVersaoXML(const rtl::TStringList& xml, const std::string& especie) {
    if (especie == "NFE") return xmlimport_detail::VersaoNFe(xml.Text(), "");
    auto doc = xmldom::NewXMLDocumentObject();
    doc->SetParseOptions(doc->ParseOptions() | xmldom::poProhibitDTD);
    doc->LoadFromXML(xml.Text());
    for (int i = 0; i < doc->ChildNodes()->Count(); ++i) {
        if (doc->ChildNodes()->Nodes(i)->LocalName() != "GTVeProc") continue;
        adicionaResultado("Erro ao importar XML - Tipo GTVe!", kLogVermelho, {});
        MarcaFila({"UPDATE korva_fis.mde_consultaretorno", "SET SITUACAO_NFE         = 'GTVe' ",
                   "  , ARQUIVO_XML_INVALIDO = 'S'    ", "  , IGNORAR_IMPORTACAO   = 1        ",
                   "WHERE ID_MDECONSULTARETORNO = :ID_MDECONSULTARETORNO"},
                  idFilaImportacao);
        adicionaResultado("Chave de Acesso Removida da Listagem, Clique no botão Localizar para atualizar!", vcl::clBlack,
                          {});
        throw rtl::EAbort();
    }
    XMLDocument1->SetActive(false);
    XMLDocument1->SetParseOptions(XMLDocument1->ParseOptions() | xmldom::poProhibitDTD);
    XMLDocument1->LoadFromXML(xml.Text());
    DocXMLCTe = procCTe_v200::GetcteProc(XMLDocument1);
    return DocXMLCTe->Get_Versao();
}

vcl::TForm* TF_Nota_Entrada_Novo::carregaCTeV3(const rtl::TStringList& xml, const std::string& especie) {
    const std::string versao = retornaVersaoXML(xml, especie);
    if (versao != "4.00" && versao != "3.00") {
        adicionaResultado(kVersaoNaoSuportada, kLogVermelho, {});
        throw rtl::EAbort();
    }
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo*& tela = F_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
    tela = vcl::CreateForm<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(this, tela);
    // A load that fails releases the screen here; loaded, it is the caller's.
    TTelaCriada criada;
    criada.Define(tela);
    rtl::TFinally libera([&] { criada.Libera(); });
    tela->CarregaXML(xml.Text());
    tela->ExecutaWS(especie);
    return criada.Entrega();
}
