// Printing and preview of the selected documents: the auxiliary documents
// through the components (DANFE, DANFCE, DACTE, DAMDFE), the NFS-e prints of
// the document-manager server, the conference copy of invoices that are not
// authorised; the received document (DF-e) opened from the inbound-invoice
// screen; and what the frame's "Documentos" button asks of this screen.
#include <vector>

#include "db/Fields.h"
#include "db/Query.h"
#include "edoc/Components.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "foundation/U_KORVA.h"
#include "foundation/U_Preview.h"
#include "net/IdHTTP.h"
#include "report/Roles.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/Dialogs.h"

using U_eDoc_Comum::kCorFalha;
using U_eDoc_Comum::kCorPasso;
using U_eDoc_Comum::kCorSucesso;

namespace {

constexpr const char* kNenhumSelecionado = "Nenhum Documento Selecionado para ser Impresso!";

void Aviso(const std::string& texto, vcl::TMsgDlgType tipo = vcl::mtWarning) {
    vcl::MessageDlg(texto, tipo, {vcl::mbOK});
}

}  // namespace

void TF_eDoc_Nativo::CriaComponentesImpressao() {
    btnImprime->OnClick = [this](rtl::TObject*) { imprimeFacade(); };
    btnPreview->OnClick = [this](rtl::TObject*) { previewFacade(); };
}

// ---- the received document ----------------------------------------------------------------

std::string TF_eDoc_Nativo::XmlDocumento(const std::string& xml, const std::string& chave, const char* sufixo,
                                         const std::string& pastaXml, const std::function<void(const std::string&)>& gravar) {
    if (!xml.empty() || pastaXml.empty()) return xml;
    // The settings may hold the folder without its last separator; the component adds it when it writes.
    const std::string arquivo = rtl::IncludeTrailingPathDelimiter(pastaXml) + chave + sufixo;
    if (!rtl::FileExists(arquivo)) return xml;
    const std::string lido = rtl::ReadFileText(arquivo);
    if (gravar) gravar(lido);
    return lido;
}

void TF_eDoc_Nativo::gerenciarDFeImportado() {
    RichProgresso->Lines.Clear();
    db::TQuery& d = *Q_NotasDestinadas;
    const std::string chave = d.FieldByName("CHAVE_ACESSO_NFE").AsString();
    Q_XMLMDeExportados->Close();
    Q_XMLMDeExportados->ParamByName("chave").SetAsString(chave);
    Q_XMLMDeExportados->Open();
    if (vTipo == "Exportar") return exportarDFeRecebido();
    const std::string especie = rtl::UpperCase(d.FieldByName("ESPECIE").AsString());
    const bool cte = especie == "CTE";
    if (!cte && especie != "NFE") return;
    if (Q_XMLMDeExportados->IsEmpty()) {
        Aviso(kNenhumSelecionado);
        return;
    }
    exibirLog(cte ? "Buscando documento eletrônico..." : "Buscando documentos eletrônicos...", kCorPasso);
    rtl::TStringList pdfs;
    if (d.FieldByName("SITUACAO").AsString() == "Fechada" && !abaNFSeAtiva()) {
        const std::string numero = d.FieldByName("NOTA_ENTRADA").AsString();
        exibirLog((cte ? "Realizando download da CT-e " : "Realizando download da NF-e ") + numero + " ...", kCorPasso);
        // The key came in the supplier's XML and names the PDF and the XML file read.
        exigirChaveDeAcesso(chave, vTipo + (cte ? " CTe" : " NFe"));
        const std::string arquivo = GetNomeDiretorioTemp() + chave + ".pdf";
        const double id = d.FieldByName("ID_NOTA_FISCAL").AsFloat();
        const std::string guardado = Q_XMLMDeExportados->FieldByName("ARQUIVO_XML").AsString();
        if (cte) {
            // The XML read from the folder is not stored back: neither the
            // received document's row nor its distributed XML's row carries a
            // CT-e id (only the key and the id of an NF-e), and that NF-e id
            // taken as ID_CTE would write over an unrelated CT-e.
            const std::string xml = XmlDocumento(guardado, chave, "-cte.xml", spdCTe->DiretorioXmlDestinatario, nullptr);
            spdCTe->DacteSettings.LogotipoEmitente.clear();
            // The CT-e component's own template, not Caminho_RTM: that is the
            // DANFE's, and stays so, since the NF-e prints and e-mails of this
            // screen read it afterwards.
            spdCTe->ExportarDACTEParaPDF(xml, spdCTe->DiretorioTemplates + "Dacte\\retrato.rtm", arquivo, 1);
        } else {
            if (Caminho_RTM.empty()) Caminho_RTM = spdNFe->DiretorioTemplates + "Danfe\\retrato.rtm";
            const std::string xml = XmlDocumento(guardado, chave, "-nfe.xml", spdNFe->DiretorioXmlDestinatario,
                                                 [&](const std::string& x) { gravarXMLNFe(id, x); });
            spdNFe->DanfeSettings.LogotipoEmitente.clear();
            spdNFe->ExportarDanfe("1", xml, Caminho_RTM, 1, arquivo);
        }
        pdfs.Add(arquivo);
    }
    if (pdfs.Count() == 0) return;
    exibirLog("Donwload realizado com sucesso, abrindo arquivo ...", cte ? kCorSucesso : kCorPasso);
    U_KORVA::AbreArquivo(U_KORVA::MesclaPDFs(pdfs, NomeMesclado(cte ? "Dactes" : "Danfe")));
}

// ---- the NFS-e prints of the document-manager server ------------------------------------------

std::string TF_eDoc_Nativo::RequisicaoImpressaoNFSe(db::TQuery& q, bool url) {
    if (!Q_Parametros->Active()) abrirParametros();
    return EnderecoImpressaoNFSe(q, url, "");
}

// ---- printing -------------------------------------------------------------------------------

void TF_eDoc_Nativo::imprimeFacade() {
    if (modoDFeImportado()) return acaoRecebido("Imprimir", [this] { gerenciarDFeImportado(); });
    TImpressaoDocumentos impressao;
    impressao.abaCTe = abaCTeAtiva();
    impressao.imprimirMDFe = [this](db::TQuery& q) {
        obterImpressora(FNomeImpressora);
        spdMDFe->ImprimirMDFe(q.FieldByName("ARQUIVO_MDFE").AsString(), "", FNomeImpressora);
        validaException("");
    };
    impressao.imprimirCTe = [this](db::TQuery& q) {
        spdCTe->ImprimirDACTE(q.FieldByName("ARQUIVO_CTE").AsString(), "", FNomeImpressora);
        validaException("");
    };
    impressao.pdfNFe = [this](db::TQuery& q, bool nfse, const std::string& arquivo) {
        if (nfse) return BaixaPdfManager(RequisicaoImpressaoNFSe(q, true), arquivo);
        try {
            ExportaDanfe(q.FieldByName("ARQUIVO_NFE").AsString(), arquivo);
        } catch (const std::exception& e) {
            throw rtl::Exception(std::string(" Falha ao obter a DANFE da NFe!\r") + e.what());
        }
    };
    impressao.imprimirNFe = [this](db::TQuery& q, bool nfse) {
        if (nfse) {
            if (ServerURL.empty()) configurarServidorManager();
            validaException(IdHTTP1->Get(ServerURL + RequisicaoImpressaoNFSe(q, false)));
            return;
        }
        if (FIs_NFCe) spdNFCe->ImprimirDanfce("1", q.FieldByName("ARQUIVO_NFE").AsString(), "", FNomeImpressora);
        else spdNFe->ImprimirDanfe("1", q.FieldByName("ARQUIVO_NFE").AsString(), "", FNomeImpressora);
        validaException("");
    };
    imprimirDocumentos(impressao);
}

// By what the form was opened on: the NFC-e component also exists once an
// NFC-e of the list has been cancelled, and the NF-e keep their own DANFE.
void TF_eDoc_Nativo::ExportaDanfe(const std::string& xml, const std::string& arquivo) {
    if (FIs_NFCe) {
        spdNFCe->ExportarDanfce("1", xml, spdNFCe->DiretorioTemplates + "Danfce\\retrato.rtm", 1, arquivo);
        return;
    }
    if (Caminho_RTM.empty()) Caminho_RTM = spdNFe->DiretorioTemplates + "Danfe\\retrato.rtm";
    spdNFe->ExportarDanfe("1", xml, Caminho_RTM, 1, arquivo, false);
}

// ---- preview --------------------------------------------------------------------------------

void TF_eDoc_Nativo::previewFacade() {
    if (modoDFeImportado()) return acaoRecebido("Visualizar", [this] { gerenciarDFeImportado(); });
    registrandoFalha([this] {
        if (abaCTeAtiva()) previewCTe();
        else if (abaMDFeVisivel()) previewMDFe();
        else if (abaNFSeAtiva()) previewNFSe();
        else previewNFe();
    });
}

void TF_eDoc_Nativo::previewNFe() {
    previewNFeCom(nullptr, [this](db::TQuery& q, bool nfse, const std::string& arquivo) {
        if (nfse) return BaixaPdfManager(RequisicaoImpressaoNFSe(q, true), arquivo);
        const double id = q.FieldByName("ID_NOTA_FISCAL").AsFloat();
        const std::string xml = XmlDocumento(q.FieldByName("ARQUIVO_NFE").AsString(), q.FieldByName("CHAVE_ACESSO").AsString(),
                                             "-nfe.xml", spdNFe->DiretorioXmlDestinatario,
                                             [&](const std::string& x) { gravarXMLNFe(id, x); });
        ExportaDanfe(xml, arquivo);
    });
}

void TF_eDoc_Nativo::gerarPdfMDFe(db::TQuery& q, const std::string& arquivo) {
    const double id = q.FieldByName("ID_MDFE").AsFloat();
    const std::string guardado = q.FieldByName("ARQUIVO_MDFE").AsString();
    const std::string xml = XmlDocumento(rtl::Trim(guardado).empty() ? std::string() : guardado,
                                         q.FieldByName("CHAVE_ACESSO").AsString(), "-mdfe.xml",
                                         spdMDFe->DiretorioXmlDestinatario, [&](const std::string& x) {
                                             rtl::TStringList l;
                                             l.SetText(x);
                                             gravarXmlMDFe(id, l);
                                         });
    spdMDFe->ExportarMDFe(xml, "", arquivo);
}

void TF_eDoc_Nativo::previewNFSe() {
    previewNFSeCom([this](db::TQuery& q, const std::string& arquivo) {
        BaixaPdfManager(abaNFSeAtiva() ? RequisicaoImpressaoNFSe(q, true)
                                       : "/ManagerAPIWeb/nfe/imprime?ChaveNota=" +
                                             q.FieldByName("CHAVE_ACESSO").AsString() + "&url=1&ModoImpressao=PDF",
                        arquivo);
    });
}

void TF_eDoc_Nativo::previewCTe() {
    previewCTeCom([this](db::TQuery& q, const std::string& arquivo) {
        spdCTe->ExportarDACTEParaPDF(q.FieldByName("ARQUIVO_CTE").AsString(), "", arquivo, 1);
    });
}

// ---- accompanying documents ---------------------------------------------------------------------

rtl::TComponent* TF_eDoc_Nativo::formularioGlobal() { return F_eDoc_Nativo; }
