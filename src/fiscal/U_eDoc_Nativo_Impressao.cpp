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

// The merged file's name: "Danfe" or "Dactes" and the time of the merge.
std::string NomeMesclado(const char* prefixo) {
    return std::string(prefixo) + rtl::FormatDateTime("ddmmyyyyhhnnss", rtl::Now()) + ".pdf";
}

}  // namespace

void TF_eDoc_Nativo::CriaComponentesImpressao() {
    Q_XMLMDeExportados = vcl::Make<db::TQuery>(this, "Q_XMLMDeExportados").Get();
    Q_XMLMDeExportados->SetDatabaseName("Data_Base");
    for (const char* l : {"SELECT /*PRG# 6111*/ CHAVE, ARQUIVO_ZIP_NOME, ARQUIVO_XML FROM KORVA_FIS.MDE_XMLNFE",
                          " WHERE CHAVE = :chave AND ARQUIVO_XML IS NOT NULL"})
        Q_XMLMDeExportados->SQL().Add(l);
    SalvarXMLDFe = vcl::Make<vcl::TSaveDialog>(this, "SalvarXMLDFe").Get();
    btnImprime->OnClick = [this](rtl::TObject*) { imprimeFacade(); };
    btnPreview->OnClick = [this](rtl::TObject*) { previewFacade(); };
}

bool TF_eDoc_Nativo::modoDFeImportado() {
    return vIdentificador == kIdentificadorEntrada && Q_NotasDestinadas->Active() && !Q_NotasDestinadas->IsEmpty() &&
           Q_NotasDestinadas->FieldByName("IMPORTADA").AsInteger() == 1;
}

bool TF_eDoc_Nativo::abaNFSeAtiva() {
    return TabSheetNFSe->TabVisible() && PageControl1->ActivePage() == TabSheetNFSe;
}

// ---- the received document ----------------------------------------------------------------

std::string TF_eDoc_Nativo::XmlDocumento(const std::string& xml, const std::string& chave, const char* sufixo,
                                         const std::string& pastaXml, const std::function<void(const std::string&)>& gravar) {
    if (!xml.empty()) return xml;
    const std::string arquivo = pastaXml + chave + sufixo;
    if (pastaXml.empty() || !rtl::FileExists(arquivo)) return xml;
    const std::string lido = rtl::ReadFileText(arquivo);
    gravar(lido);
    return lido;
}

void TF_eDoc_Nativo::gerenciarDFeImportado() {
    RichProgresso->Lines.Clear();
    db::TQuery& d = *Q_NotasDestinadas;
    const std::string chave = d.FieldByName("CHAVE_ACESSO_NFE").AsString();
    Q_XMLMDeExportados->Close();
    Q_XMLMDeExportados->ParamByName("chave").SetAsString(chave);
    Q_XMLMDeExportados->Open();
    if (vTipo == "Exportar") {
        if (Q_XMLMDeExportados->IsEmpty()) {
            exibirLog("Documento eletrônico ainda não disponibilizado pela Sefaz...", kCorFalha);
            return;
        }
        SalvarXMLDFe->Filter = "Xml Files (.xml)|.xml";
        SalvarXMLDFe->FileName = Q_XMLMDeExportados->FieldByName("ARQUIVO_ZIP_NOME").AsString() + ".xml";
        if (SalvarXMLDFe->Execute()) {
            rtl::WriteFileText(SalvarXMLDFe->FileName, Q_XMLMDeExportados->FieldByName("ARQUIVO_XML").AsString());
            exibirLog("Documento eletrônico salvo na pasta selecionada...", kCorSucesso);
        }
        return;
    }
    const std::string especie = rtl::UpperCase(d.FieldByName("ESPECIE").AsString());
    const bool cte = especie == "CTE";
    if (!cte && especie != "NFE") return;
    if (!cte && Q_XMLMDeExportados->IsEmpty()) {
        Aviso(kNenhumSelecionado);
        return;
    }
    exibirLog(cte ? "Buscando documento eletrônico..." : "Buscando documentos eletrônicos...", kCorPasso);
    rtl::TStringList pdfs;
    if (d.FieldByName("SITUACAO").AsString() == "Fechada" && !abaNFSeAtiva()) {
        const std::string numero = d.FieldByName("NOTA_ENTRADA").AsString();
        exibirLog((cte ? "Realizando download da CT-e " : "Realizando download da NF-e ") + numero + " ...", kCorPasso);
        const std::string arquivo = GetNomeDiretorioTemp() + chave + ".pdf";
        const double id = d.FieldByName("ID_NOTA_FISCAL").AsFloat();
        const std::string guardado = Q_XMLMDeExportados->IsEmpty() ? std::string()
                                                                    : Q_XMLMDeExportados->FieldByName("ARQUIVO_XML").AsString();
        if (cte) {
            const std::string xml = XmlDocumento(guardado, chave, "-cte.xml", spdCTe->DiretorioXmlDestinatario,
                                                 [](const std::string&) {});
            spdCTe->DacteSettings.LogotipoEmitente.clear();
            const std::string modelo = Caminho_RTM.empty() ? spdCTe->DiretorioTemplates + "Dacte\\retrato.rtm" : Caminho_RTM;
            spdCTe->ExportarDACTEParaPDF(xml, modelo, arquivo, 1);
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
    std::string r = "/ManagerAPIWeb/nfse/imprime?NomeCidade=" +
                    U_KORVA::CodificaURL(Q_Parametros->IsEmpty() ? std::string() : Q_Parametros->FieldByName("CIDADE").AsString()) +
                    "&NumRPS=" + q.FieldByName("NUMERO_DOCUMENTO").AsString() + "&SerieRPS=" +
                    q.FieldByName("SERIE").AsString() + "&ChaveNota=" + q.FieldByName("CHAVE_ACESSO").AsString();
    if (url) return r + "&url=1";
    std::string impressora;
    return r + "&Impressora=" + U_KORVA::CodificaURL(impressora) + "&ModoImpressao=Impressora" + "&quantidade=1" +
           "&Url=0";
}

void TF_eDoc_Nativo::BaixaPdfManager(const std::string& caminho, const std::string& arquivo) {
    if (ServerURL.empty()) configurarServidorManager();
    const std::string endereco = rtl::Trim(IdHTTP1->Get(ServerURL + caminho));
    validaException(endereco);
    U_KORVA::BaixaArquivoURL(endereco, arquivo);
}

// ---- printing -------------------------------------------------------------------------------

void TF_eDoc_Nativo::imprimeFacade() {
    if (modoDFeImportado()) {
        vTipo = "Imprimir";
        try {
            gerenciarDFeImportado();
        } catch (const std::exception& e) {
            exibirLog(e.what(), kCorFalha);
        }
        return;
    }
    struct Reabilita {
        TF_eDoc_Nativo* f;
        ~Reabilita() { f->habilitaBotoes(true, false); }
    } reabilita{this};
    habilitaBotoes(false, false);
    std::string recusados;
    auto recusa = [&](db::TQuery& q, const char* numero) {
        recusados += (recusados.empty() ? "" : ", ") + q.FieldByName(numero).AsString();
    };
    bool impresso = false;
    if (abaMDFeVisivel()) {
        db::TQuery& q = *selecionarMDFe();
        if (q.IsEmpty()) return Aviso(kNenhumSelecionado);
        for (q.First(); !q.Eof(); q.Next()) {
            const std::string s = q.FieldByName("SITUACAO_MDFE").AsString();
            if (s != "E" && s != "A" && s != "C" && q.FieldByName("FORMA_EMISSAO").AsInteger() == 1) {
                recusa(q, "NUMERO_MDFE");
                continue;
            }
            obterImpressora(FNomeImpressora);
            spdMDFe->ImprimirMDFe(q.FieldByName("ARQUIVO_MDFE").AsString(), "", FNomeImpressora);
            validaException("");
            impresso = true;
        }
    } else if (abaCTeAtiva()) {
        db::TQuery& q = *selecionarCTe();
        if (q.IsEmpty()) return Aviso(kNenhumSelecionado);
        for (q.First(); !q.Eof(); q.Next()) {
            const std::string s = q.FieldByName("SITUACAO").AsString();
            if (s != "A" && s != "C" && q.FieldByName("FORMA_EMISSAO").AsInteger() == 1) {
                recusa(q, "NUMERO_DOCUMENTO");
                continue;
            }
            spdCTe->ImprimirDACTE(q.FieldByName("ARQUIVO_CTE").AsString(), "", FNomeImpressora);
            validaException("");
            impresso = true;
        }
    } else {
        U_KORVA::LimpaClausulaIn(5);
        db::TQuery& q = *selecionarNFe();
        if (q.IsEmpty()) return Aviso(kNenhumSelecionado);
        // The cancelled documents printed with the band, by id.
        std::vector<double> cancelados;
        bool semImpressora = false;
        try {
            const bool pdf = q.FieldByName("IMPRIME_DOCUMENTO_PDF").AsInteger() != 0;
            rtl::TStringList pdfs;
            for (q.First(); !q.Eof(); q.Next()) {
                const bool final = !(q.FieldByName("SITUACAO").AsString() != "A" && q.FieldByName("FORMA_EMISSAO").AsInteger() == 1);
                const bool cancelado = q.FieldByName("SITUACAO").AsString() == "C";
                const bool tarja = q.FieldByName("NFE_TARJA_CANCELADA").AsInteger() == 1;
                const bool canceladoComTarja = cancelado && tarja;
                if (canceladoComTarja) cancelados.push_back(q.FieldByName("ID_NOTA_FISCAL").AsFloat());
                if (!final) {
                    if (pdf || canceladoComTarja) {
                        U_KORVA::InsereClausulaIn(5, q.FieldByName("ID_NOTA_FISCAL").AsFloat());
                        if (!pdf) impresso = true;
                    } else {
                        recusa(q, "NUMERO_DOCUMENTO");
                    }
                    continue;
                }
                if (pdf) {
                    if (abaNFSeAtiva()) {
                        const std::string arquivo = GetNomeDiretorioTemp() + q.FieldByName("NUMERO_DOCUMENTO").AsString() + ".pdf";
                        BaixaPdfManager(RequisicaoImpressaoNFSe(q, true), arquivo);
                        pdfs.Add(arquivo);
                    } else {
                        const std::string arquivo = GetNomeDiretorioTemp() + q.FieldByName("CHAVE_ACESSO").AsString() + ".pdf";
                        try {
                            ExportaDanfe(q.FieldByName("ARQUIVO_NFE").AsString(), arquivo);
                        } catch (const std::exception& e) {
                            throw rtl::Exception(std::string(" Falha ao obter a DANFE da NFe!\r") + e.what());
                        }
                        pdfs.Add(arquivo);
                    }
                } else if (abaNFSeAtiva()) {
                    if (ServerURL.empty()) configurarServidorManager();
                    validaException(IdHTTP1->Get(ServerURL + RequisicaoImpressaoNFSe(q, false)));
                    impresso = true;
                } else {
                    if (spdNFCe) spdNFCe->ImprimirDanfce("1", q.FieldByName("ARQUIVO_NFE").AsString(), "", FNomeImpressora);
                    else spdNFe->ImprimirDanfe("1", q.FieldByName("ARQUIVO_NFE").AsString(), "", FNomeImpressora);
                    validaException("");
                    impresso = true;
                }
            }
            if (pdf && pdfs.Count() > 0) {
                // Printed only when the print system took the file.
                if (U_KORVA::ImprimeArquivo(U_KORVA::MesclaPDFs(pdfs, NomeMesclado("Danfe")))) impresso = true;
                else semImpressora = true;
            }
        } catch (const std::exception&) {
            // A failing export or print merges nothing; the message below still tells.
        }
        if (semImpressora) Aviso("Não foi possível enviar os documentos à impressora padrão!");
        else MensagemImpressao(recusados, impresso);
        try {
            // The conference copy of the cancelled NF-e with the band: all of
            // them, wherever they stood in the walk, and nothing else of key 5
            // (a typed NF-e is no cancelled document).
            if (!cancelados.empty()) {
                U_KORVA::LimpaClausulaIn(5);
                for (double id : cancelados) U_KORVA::InsereClausulaIn(5, id);
                Q_DanfeConferencia->Close();
                Q_DanfeConferencia->Open();
                if (!Q_DanfeConferencia->IsEmpty()) {
                    TitulosConferencia(true);
                    Relatorio->DeviceType = "Printer";
                    Relatorio->ShowPrintDialog = false;
                    Relatorio->Print();
                }
            }
        } catch (const std::exception&) {
            // Nothing more is printed.
        }
        return;
    }
    MensagemImpressao(recusados, impresso);
}

void TF_eDoc_Nativo::MensagemImpressao(const std::string& recusados, bool impresso) {
    const std::string recusa = "Os Documentos " + recusados +
                               " não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!";
    if (!impresso) Aviso(recusa);
    else if (!recusados.empty()) Aviso(recusa + "\rOS outros Documentos Selecionados foram impressos!");
    else Aviso("Documentos impressos na impressora padrão!", vcl::mtInformation);
}

void TF_eDoc_Nativo::ExportaDanfe(const std::string& xml, const std::string& arquivo) {
    if (spdNFCe) {
        spdNFCe->ExportarDanfce("1", xml, spdNFCe->DiretorioTemplates + "Danfce\\retrato.rtm", 1, arquivo);
        return;
    }
    if (Caminho_RTM.empty()) Caminho_RTM = spdNFe->DiretorioTemplates + "Danfe\\retrato.rtm";
    spdNFe->ExportarDanfe("1", xml, Caminho_RTM, 1, arquivo, false);
}

// ---- preview --------------------------------------------------------------------------------

void TF_eDoc_Nativo::previewFacade() {
    if (modoDFeImportado()) {
        vTipo = "Visualizar";
        try {
            gerenciarDFeImportado();
        } catch (const std::exception& e) {
            exibirLog(e.what(), kCorFalha);
        }
        return;
    }
    try {
        if (abaCTeAtiva()) previewCTe();
        else if (abaMDFeVisivel()) previewMDFe();
        else if (abaNFSeAtiva()) previewNFSe();
        else previewNFe();
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        exibirLog(e.what(), kCorFalha);
    }
}

void TF_eDoc_Nativo::PreviewConferencia(db::TQuery& selecao, db::TQuery& conferencia, rpt::TppReport* relatorio,
                                        bool canceladoDaConferencia) {
    conferencia.Close();
    conferencia.Open();
    if (conferencia.IsEmpty()) return;
    const std::string situacao =
        (canceladoDaConferencia ? conferencia : selecao).FieldByName("SITUACAO").AsString();
    const bool cancelado = situacao == "C";
    if (selecao.FieldByName("NFE_TARJA_CANCELADA").AsInteger() == 0 && cancelado) {
        Aviso("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!");
        return;
    }
    TitulosConferencia(cancelado);
    habilitaBotoes(false, false);
    struct Reabilita {
        TF_eDoc_Nativo* f;
        ~Reabilita() { f->habilitaBotoes(true, false); }
    } reabilita{this};
    PreviewRelatorio(relatorio, &conferencia);
}

void TF_eDoc_Nativo::previewNFe() {
    U_KORVA::LimpaClausulaIn(5);
    db::TQuery& q = *selecionarNFe();
    if (q.IsEmpty()) return Aviso(kNenhumSelecionado);
    habilitaBotoes(false, false);
    sDanfes = std::make_unique<rtl::TStringList>();
    try {
        exibirLog("Buscando documentos eletrônicos...", kCorPasso);
        for (q.First(); !q.Eof(); q.Next()) {
            vcl::Application->ProcessMessages();
            const std::string numero = q.FieldByName("NUMERO_DOCUMENTO").AsString();
            if (q.FieldByName("SITUACAO").AsString() != "A" && q.FieldByName("FORMA_EMISSAO").AsInteger() == 1) {
                U_KORVA::InsereClausulaIn(5, q.FieldByName("ID_NOTA_FISCAL").AsFloat());
                continue;
            }
            if (abaNFSeAtiva()) {
                exibirLog("Realizando download da NFS-e " + numero + " ...", kCorPasso);
                const std::string arquivo = GetNomeDiretorioTemp() + numero + ".pdf";
                BaixaPdfManager(RequisicaoImpressaoNFSe(q, true), arquivo);
                sDanfes->Add(arquivo);
                continue;
            }
            exibirLog("Realizando download da NF-e " + numero + " ...", kCorPasso);
            const double id = q.FieldByName("ID_NOTA_FISCAL").AsFloat();
            const std::string chave = q.FieldByName("CHAVE_ACESSO").AsString();
            const std::string xml = XmlDocumento(q.FieldByName("ARQUIVO_NFE").AsString(), chave, "-nfe.xml",
                                                 spdNFe->DiretorioXmlDestinatario,
                                                 [&](const std::string& x) { gravarXMLNFe(id, x); });
            const std::string arquivo = GetNomeDiretorioTemp() + chave + ".pdf";
            ExportaDanfe(xml, arquivo);
            sDanfes->Add(arquivo);
        }
        if (sDanfes->Count() > 0) {
            exibirLog("Donwload realizado com sucesso, abrindo arquivo ...", kCorPasso);
            U_KORVA::AbreArquivo(U_KORVA::MesclaPDFs(*sDanfes, NomeMesclado("Danfe")));
        }
    } catch (const std::exception&) {
        // The download stops; nothing is merged.
    }
    habilitaBotoes(true, false);
    sDanfes.reset();
    PreviewConferencia(q, *Q_DanfeConferencia, Relatorio, false);
}

void TF_eDoc_Nativo::previewMDFe() {
    habilitaBotoes(false, false);
    struct Reabilita {
        TF_eDoc_Nativo* f;
        ~Reabilita() { f->habilitaBotoes(true, false); }
    } reabilita{this};
    db::TQuery& q = *selecionarMDFe();
    if (q.IsEmpty()) return Aviso(kNenhumSelecionado);
    std::string recusados;
    rtl::TStringList pdfs;
    for (q.First(); !q.Eof(); q.Next()) {
        const std::string s = q.FieldByName("SITUACAO_MDFE").AsString();
        // A manifest issued in contingency prints whatever its situation.
        if (s != "E" && s != "A" && s != "C" && q.FieldByName("FORMA_EMISSAO").AsInteger() == 1) {
            if (!recusados.empty()) recusados += ", ";
            recusados += q.FieldByName("NUMERO_MDFE").AsString();
            continue;
        }
        const double id = q.FieldByName("ID_MDFE").AsFloat();
        const std::string chave = q.FieldByName("CHAVE_ACESSO").AsString();
        const std::string arquivo = GetNomeDiretorioTemp() + chave + ".pdf";
        const std::string guardado = q.FieldByName("ARQUIVO_MDFE").AsString();
        const std::string xml = XmlDocumento(rtl::Trim(guardado).empty() ? std::string() : guardado, chave, "-mdfe.xml",
                                             spdMDFe->DiretorioXmlDestinatario, [&](const std::string& x) {
                                                 rtl::TStringList l;
                                                 l.SetText(x);
                                                 gravarXmlMDFe(id, l);
                                             });
        spdMDFe->ExportarMDFe(xml, "", arquivo);
        pdfs.Add(arquivo);
    }
    if (pdfs.Count() == 0 || !recusados.empty()) MensagemImpressao(recusados, pdfs.Count() > 0);
    if (pdfs.Count() > 0) U_KORVA::AbreArquivo(U_KORVA::MesclaPDFs(pdfs, NomeMesclado("MDFe")));
}

void TF_eDoc_Nativo::previewNFSe() {
    U_KORVA::LimpaClausulaIn(5);
    selecionarNFe();
    db::TQuery& q = *Q_NFSeSelecionada;
    q.Close();
    q.Open();
    if (q.IsEmpty()) return Aviso(kNenhumSelecionado);
    habilitaBotoes(false, false);
    rtl::TStringList pdfs;
    try {
        for (q.First(); !q.Eof(); q.Next()) {
            if (q.FieldByName("SITUACAO").AsString() != "A" && q.FieldByName("FORMA_EMISSAO").AsInteger() == 1) {
                U_KORVA::InsereClausulaIn(5, q.FieldByName("ID_NOTA_FISCAL").AsFloat());
                continue;
            }
            const std::string arquivo = GetNomeDiretorioTemp() + q.FieldByName("NUMERO_DOCUMENTO").AsString() + ".pdf";
            BaixaPdfManager(abaNFSeAtiva() ? RequisicaoImpressaoNFSe(q, true)
                                           : "/ManagerAPIWeb/nfe/imprime?ChaveNota=" +
                                                 q.FieldByName("CHAVE_ACESSO").AsString() + "&url=1&ModoImpressao=PDF",
                            arquivo);
            pdfs.Add(arquivo);
        }
        if (pdfs.Count() > 0) U_KORVA::AbreArquivo(U_KORVA::MesclaPDFs(pdfs, NomeMesclado("Danfe")));
    } catch (const std::exception&) {
        // The download stops; nothing is merged.
    }
    habilitaBotoes(true, false);
    // The NFS-e conference report comes with the NFS-e's own Parts; the
    // invoice conference shows the same notes meanwhile.
    PreviewConferencia(q, *Q_DanfeConferencia, Relatorio, true);
}

void TF_eDoc_Nativo::previewCTe() {
    U_KORVA::LimpaClausulaIn(5);
    U_KORVA::LimpaClausulaIn(25);
    habilitaBotoes(false, false);
    vContadorDacteConferencia = 0;
    try {
        db::TQuery& q = *selecionarCTe();
        if (q.IsEmpty()) {
            habilitaBotoes(true, false);
            return Aviso(kNenhumSelecionado);
        }
        rtl::TStringList pdfs;
        for (q.First(); !q.Eof(); q.Next()) {
            const std::string s = q.FieldByName("SITUACAO").AsString();
            if (s != "A" && s != "C" && q.FieldByName("FORMA_EMISSAO").AsInteger() != 5) {
                U_KORVA::InsereClausulaIn(q.FieldByName("DOCUMENTO_MANUAL").AsInteger() != 0 ? 25 : 5,
                                          q.FieldByName("ID_CTE").AsFloat());
                continue;
            }
            const std::string arquivo = GetNomeDiretorioTemp() + q.FieldByName("CHAVE_ACESSO").AsString() + ".pdf";
            spdCTe->ExportarDACTEParaPDF(q.FieldByName("ARQUIVO_CTE").AsString(), "", arquivo, 1);
            pdfs.Add(arquivo);
        }
        if (pdfs.Count() > 0) U_KORVA::AbreArquivo(U_KORVA::MesclaPDFs(pdfs, NomeMesclado("Dactes")));
    } catch (const std::exception&) {
        // The export stops; nothing is merged.
    }
    habilitaBotoes(true, false);
    vContadorDacteConferencia = 0;
    // The conference of the CT-e not authorised yet: the normal ones, then
    // the manual ones.
    previewDacteConferencia(0);
    previewDacteConferencia(1);
}

// ---- accompanying documents ---------------------------------------------------------------------

void* TF_eDoc_Nativo::formularioGlobal() { return static_cast<void*>(&F_eDoc_Nativo); }
