// Resolving a load: the invoices' XML uploaded and linked to their orders,
// the CT-e and the MDF-e the cargo system issued fetched onto the item and
// load rows, and their PDF shown or printed.
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "db/Fields.h"
#include "db/Params.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "freight/cargosystem/CTe.h"
#include "freight/cargosystem/CTeWebServiceContracts.h"
#include "freight/cargosystem/Contracts.h"
#include "freight/cargosystem/Envelopes.h"
#include "freight/cargosystem/LoadIntegrationContracts.h"
#include "freight/cargosystem/MDFe.h"
#include "freight/cargosystem/MDFeContracts.h"
#include "freight/cargosystem/NFe.h"
#include "freight/cargosystem/NFeContracts.h"
#include "freight/cargosystem/U_MultiCTe.h"
#include "rtl/Base64.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxGrid.h"

using foundation_detail::Consulta;

namespace {

// The text's UTF-16 code units, little-endian, without byte-order mark.
// The stored XML is read as UTF-8, the workstation's code page here, so
// an accented name in a signed document reaches the cargo system intact.
std::vector<uint8_t> Utf16LE(const std::string& s) {
    // Two bytes per input byte is the upper bound: one to three UTF-8 bytes become one unit of two
    // bytes, and four become a pair of four bytes.
    std::vector<uint8_t> r;
    r.reserve(s.size() * 2);
    // Low byte first: 0x00E7 is stored as E7 00. Callers pass values of at most 16 bits, so the
    // high part fits in one byte.
    auto unidade = [&r](uint32_t u) {
        r.push_back(static_cast<uint8_t>(u & 0xFF));
        r.push_back(static_cast<uint8_t>(u >> 8));
    };
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        uint32_t cp = c;
        int n = 0;
        // The lead byte gives the first bits and the number of bytes that follow. For "ç", C3 A7,
        // it leaves 3 with n = 1, and the loop below makes (3 << 6) | 0x27 = 0xE7. A byte below
        // 0xC0 stands for itself.
        if (c >= 0xF0) cp = c & 0x07, n = 3;
        else if (c >= 0xE0) cp = c & 0x0F, n = 2;
        else if (c >= 0xC0) cp = c & 0x1F, n = 1;
        ++i;
        // The bound on i keeps a sequence cut off at the end of the text from reading past it; the
        // bits gathered so far are then written.
        for (int k = 0; k < n && i < s.size(); ++k, ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
        if (cp >= 0x10000) {
            // Beyond 16 bits a surrogate pair is needed. U+1F69A less 0x10000 is 0xF69A: its upper
            // bits give 0xD83D, its lower ten 0xDE9A.
            cp -= 0x10000;
            unidade(0xD800 | (cp >> 10));
            unidade(0xDC00 | (cp & 0x3FF));
        } else {
            unidade(cp);
        }
    }
    return r;
}

// The order's item row of the loading list put into edit. An invoice that
// joined the list after the send has none yet: it is inserted for the
// order, so that its token and its link land on the same row.
void EditaItem(db::TQuery& item, double SequencialPedido) {
    // The caller must have reopened the query for this order beforehand, as emptiness is what
    // decides between edit and insert. The caller also has to Post.
    if (!item.IsEmpty()) {
        item.Edit();
        return;
    }
    item.Append();
    item.FieldByName("SEQUENCIAL_PEDIDO").SetAsFloat(SequencialPedido);
}

// The date part of a date-and-time text in the workstation's format.
rtl::TDateTime DataDe(const std::string& texto) { return rtl::DateOf(rtl::StrToDateTime(texto)); }

}  // namespace

// Takes the enum's name, compared exactly: "Anulado" gives "R" but "AnuladoGerencialmente" gives
// "C". A name not listed falls to "P", so a new situation of the service is not mistaken for an
// authorised one. ImportaCTesCarga imports on "A" alone.
std::string TF_MultiCTe::ConverteSituacaoCTe(const std::string& s) {
    if (s == "Autorizada") return "A";
    if (s == "Cancelada" || s == "Inutilizada" || s == "AnuladoGerencialmente") return "C";
    if (s == "Denegada") return "G";
    if (s == "Rejeitada" || s == "Anulado") return "R";
    if (s == "Enviada") return "T";
    if (s == "EmDigitacao") return "I";
    return "P";
}

// The letters differ from those of the CT-e: a rejected manifest becomes "D", like one still being
// typed, not "R". Unlisted names give "P".
std::string TF_MultiCTe::ConverteSituacaoMDFe(const std::string& s) {
    if (s == "EmDigitacao" || s == "Rejeicao") return "D";
    // A closed manifest was authorised: the screen keeps it as such.
    if (s == "Autorizado" || s == "Encerrado") return "A";
    if (s == "Cancelado") return "C";
    return "P";
}

// Uploads and links the pending invoices, fetches the CT-e and the MDF-e, then imports the CT-e.
// The first error in the upload or the fetches skips the rest of that part and is logged, but the
// import, the load's situation and the refresh still follow.
void TF_MultiCTe::btnResolveNFeClick(rtl::TObject*) {
    if (!btnResolveNFe->Enabled()) return;
    // Read once at the start, because the fetches refresh the screen before the value is used for
    // the last time.
    const int protocolo = Inteiro(Q_Romaneio, "protocolo_integracao");
    try {
        // With a cancellation at "E" only its outcome is asked for; no invoice is sent and no
        // document fetched.
        if (Q_Romaneio->FieldByName("situacao_cancelamento").AsString() == "E") {
            ConsultaCancelamentoCarga(protocolo);
        } else {
            // Reopened so that INTEGRADO and the protocols are current before deciding what is
            // still to be sent.
            Q_NotasFiscais->Close();
            Q_NotasFiscais->Open();
            for (Q_NotasFiscais->First(); !Q_NotasFiscais->Eof(); Q_NotasFiscais->Next()) {
                const std::string s = Q_NotasFiscais->FieldByName("SITUACAO").AsString();
                // IntegraNotaFiscal sets INTEGRADO to 1 on success, so pressing the button again
                // sends only the invoices not yet linked.
                if ((s != "A" && s != "T") || Inteiro(Q_NotasFiscais, "INTEGRADO") != 0) continue;
                const double pedido = Q_NotasFiscais->FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
                // Two calls per invoice: the upload gives a token, and the token is then linked to
                // the order under the load's and the order's protocols.
                auto token = EnviaXMLNFe(pedido, Q_NotasFiscais->FieldByName("ID_NOTA_FISCAL").AsFloat());
                cargosystem::Protocolos p;
                p.SetprotocoloIntegracaoCarga(Inteiro(Q_NotasFiscais, "PROTOCOLO_INTEGRACAO_CARGA"));
                p.SetprotocoloIntegracaoPedido(Inteiro(Q_NotasFiscais, "PROTOCOLO_INTEGRACAO"));
                IntegraNotaFiscal(p, *token, pedido);
            }
            // Only after the whole loop, so the fetches run once per load and not when an invoice
            // failed. The CT-e come first, and an error there leaves the MDF-e unfetched.
            BuscaCTesCarga();
            BuscaMDFesCarga();
        }
    } catch (const std::exception& e) {
        exibirLog(" ");
        exibirLog(std::string("Erro ao resolver a Carga. (") + "\r\n" + e.what() + "\r\n" + ")", kCorErro);
    }
    // The authorised CT-e as inbound invoices; the load's situation and the
    // refresh follow also when the import fails unhandled.
    try {
        // Outside the try above, so CT-e stored by an earlier run are still imported when this
        // upload or fetch fails.
        ImportaCTesCarga();
    } catch (...) {
        AtualizaSituacaoCarga(protocolo);
        B_LocalizaClick(nullptr);
        throw;
    }
    // Before the refresh, so that the screen is reloaded after the situation has been updated.
    AtualizaSituacaoCarga(protocolo);
    B_LocalizaClick(nullptr);
}

// Sends the stored NF-e XML and returns the token by which the cargo system knows it. On
// acceptance the token is also kept in TOKEN_NF of the order's item row, before the link is tried.
// A missing XML raises before any call is made.
std::unique_ptr<cargosystem::TokenNF> TF_MultiCTe::EnviaXMLNFe(double SequencialPedido, double IdNotaFiscal) {
    static const std::string op = "EnviarArquivoXMLNFe";
    Consulta nota;
    nota.Linha("SELECT ARQUIVO_NFE, NUMERO_DOCUMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL");
    nota.ParamByName("ID_NOTA_FISCAL").SetAsFloat(IdNotaFiscal);
    nota.Open();
    const std::string numero = nota.FieldByName("NUMERO_DOCUMENTO").AsString();
    if (nota.IsEmpty() || nota.FieldByName("ARQUIVO_NFE").IsNull())
        throw rtl::Exception("Não encontrado o Arquivo XML para a NFe: " + numero);
    cargosystem::StreamBody corpo;
    // Sent as UTF-16 bytes, not as the UTF-8 text that is stored.
    corpo.Bytes = Utf16LE(nota.FieldByName("ARQUIVO_NFE").AsString());
    auto servico = cargosystem::GetINFe(false, EnderecoServico(1), CriaHTTPRIO());
    auto r = servico->EnviarArquivoXMLNFe(corpo);
    const int codigo = r->CodigoMensagem();
    // The log entry is keyed by the invoice's id here, while IntegraNotaFiscal keys its own by the
    // order.
    const std::string chave = rtl::FloatToStr(IdNotaFiscal);
    const std::string identificador =
        op + ": Romaneio(" + rtl::FloatToStr(FSequencialRomaneio) + ") Nota Fiscal(" + numero + ")";
    auto token = std::make_unique<cargosystem::TokenNF>();
    token->SetToken(r->Objeto());
    token->SetTipoNotaFiscalIntegrada(cargosystem::TipoNotaFiscalIntegrada::Faturamento);
    // Code 500 hands the token back at once, ahead of the acceptance check, the log entry and the
    // row update. The caller goes on to link it all the same.
    if (codigo == 500) return token;
    // Recusa has to leave by an exception: if it returned, the lines below would log the answer as
    // accepted and store the token.
    if (!CodigoAceito(op, codigo)) Recusa(op, chave, codigo, r->Mensagem(), identificador);
    Aceita(op, chave, codigo, r->Mensagem(), identificador, /*TrocaVazia=*/false);
    exibirLog("Envio do XML da NFe: " + numero + " realizado com sucesso!", kCorSucesso);
    // The query is placed on the order first, since EditaItem works on whatever row it holds.
    ReabreItemMultiCTe(SequencialPedido);
    EditaItem(*Q_ItemMultiCTe, SequencialPedido);
    Q_ItemMultiCTe->FieldByName("TOKEN_NF").SetAsString(token->Token());
    Q_ItemMultiCTe->Post();
    return token;
}

// Links one uploaded invoice to its order. The service takes a list, so the single token is
// wrapped in one.
void TF_MultiCTe::IntegraNotaFiscal(const cargosystem::Protocolos& Protocolo, const cargosystem::TokenNF& Token,
                                    double SequencialPedido) {
    static const std::string op = "IntegrarNotasFiscais";
    auto servico = cargosystem::GetINFe(false, EnderecoServico(1), CriaHTTPRIO());
    net::List<net::Owned<cargosystem::TokenNF>> tokens;
    // The list owns its elements while Token belongs to the caller, hence a copy.
    auto copia = net::MakeOwned<cargosystem::TokenNF>();
    copia->SetToken(Token.Token());
    copia->SetTipoNotaFiscalIntegrada(Token.TipoNotaFiscalIntegrada());
    tokens.push_back(std::move(copia));
    auto r = servico->IntegrarNotasFiscais(&Protocolo, tokens);
    const int codigo = r->CodigoMensagem();
    const std::string pedido = rtl::FloatToStr(SequencialPedido);
    const std::string identificador = op + ": Romaneio(" + rtl::FloatToStr(FSequencialRomaneio) + ") Pedido(" + pedido +
                                      ") Protocolo Integracao (" + std::to_string(Protocolo.protocoloIntegracaoPedido()) +
                                      ")";
    if (!CodigoAceito(op, codigo)) Recusa(op, pedido, codigo, r->Mensagem(), identificador);
    Aceita(op, pedido, codigo, r->Mensagem(), identificador);
    exibirLog("Token NFe integrado com sucesso!", kCorSucesso);
    ReabreItemMultiCTe(SequencialPedido);
    EditaItem(*Q_ItemMultiCTe, SequencialPedido);
    // Written only after acceptance. If the link fails the row stays unmarked, and the next run
    // uploads the XML again for a new token.
    Q_ItemMultiCTe->FieldByName("INTEGRADO").SetAsInteger(1);
    Q_ItemMultiCTe->Post();
}

namespace {

// One fetch of the load's documents: the call, its log entry and the
// progress lines; each returned document, at most NumeroTotalDeRegistro of
// them, stored by `grava`; the screen refreshed at the end in any case.
template <class Chamada, class Grava>
void BuscaDocumentos(TF_MultiCTe& f, const std::string& op, const char* documentos, Chamada chama, Grava grava) {
    // The CT-e and MDF-e fetches differ only in chama, which makes the service call, and grava,
    // which stores one document. Errors are passed on after the refresh, so the caller decides
    // what to log.
    const int protocolo = TF_MultiCTe::Inteiro(f.Q_Romaneio, "protocolo_integracao");
    try {
        f.exibirLog(std::string("Iniciando Busca de ") + documentos + " por Carga.");
        f.exibirLog(" ");
        // The number of invoices in the list serves as the page limit: a load of 5 invoices asks
        // for at most 5 documents, starting at 0.
        auto r = chama(protocolo, f.Q_NotasFiscais->RecordCount());
        const std::string chave = rtl::FloatToStr(f.FSequencialRomaneio);
        const int codigo = r->CodigoMensagem();
        if (!TF_MultiCTe::CodigoAceito(op, codigo))
            f.Recusa(op, chave, codigo, r->Mensagem(), f.IdentificadorCarga(op, protocolo));
        // The documents are not kept in the log.
        f.FXMLResponse.clear();
        // Logged before the documents are stored, so an error in grava leaves the call itself
        // recorded as accepted.
        f.Aceita(op, chave, codigo, r->Mensagem(), f.IdentificadorCarga(op, protocolo));
        f.exibirLog(std::string("Busca de ") + documentos + " por Carga realizada com sucesso!", TF_MultiCTe::kCorSucesso);
        f.exibirLog(" ");
        // An accepted answer without a page is no error: nothing is stored and the fetch still
        // counts as done.
        if (const auto* pagina = r->Objeto()) {
            int n = 0;
            for (const auto& doc : pagina->Itens()) {
                // The test comes before the increment takes effect: with a total of 2 and 3 items
                // returned, the first two are stored and the third ends the loop. A total of 0
                // stores none.
                if (n++ >= pagina->NumeroTotalDeRegistro()) break;
                grava(*doc, protocolo);
            }
        }
    } catch (...) {
        // Refreshed here too, because documents stored before the failure are already in the
        // table.
        f.B_LocalizaClick(nullptr);
        throw;
    }
    f.B_LocalizaClick(nullptr);
}

}  // namespace

// Puts each CT-e on the item row of its order. CTE_XML and CTE_SITUACAO written here are what
// ImportaCTesCarga later works from, and CTE_PDF is what the view and print buttons show.
void TF_MultiCTe::BuscaCTesCarga() {
    BuscaDocumentos(
        *this, "BuscarCTesPorCarga", "CTEs",
        [this](int protocolo, int limite) {
            return cargosystem::GetICTe(false, EnderecoServico(2), CriaHTTPRIO())
                ->BuscarCTesPorCarga(protocolo, cargosystem::TipoDocumentoRetorno::Todos, 0, limite);
        },
        [](const cargosystem::CTe2& cte, int) {
            if (cte.ProtocolosDePedidos().empty()) return;  // no order: no item row to land on
            Consulta u;
            // Every column is overwritten, so a later fetch brings the row up to date. A protocol
            // without a row changes nothing and raises no error.
            u.Linha("UPDATE KORVA_VEN.ITEM_MULTICTE")
                .Linha("   SET CTE_NUMERO = :CTE_NUMERO, CTE_SERIE = :CTE_SERIE, CTE_CHAVE_ACESSO = :CTE_CHAVE_ACESSO,")
                .Linha("       CTE_DATA_EMISSAO = :CTE_DATA_EMISSAO, CTE_SITUACAO = :CTE_SITUACAO, CTE_XML = :CTE_XML,")
                .Linha("       CTE_PDF = :CTE_PDF")
                .Linha(" WHERE PROTOCOLO_INTEGRACAO = :PROTOCOLO_INTEGRACAO ");
            u.ParamByName("CTE_NUMERO").SetAsFloat(cte.Numero());
            u.ParamByName("CTE_SERIE").SetAsFloat(cte.Serie());
            u.ParamByName("CTE_CHAVE_ACESSO").SetAsString(cte.Chave());
            u.ParamByName("CTE_DATA_EMISSAO").SetAsDateTime(DataDe(cte.DataEmissao()));
            // Stored as the screen's letter, not as the service's name.
            u.ParamByName("CTE_SITUACAO").SetAsString(ConverteSituacaoCTe(net::EnumName(cte.SituacaoCTeSefaz())));
            u.ParamByName("CTE_XML").SetAsMemo(cte.XML());
            // Decoded before storing: the column holds the PDF's own bytes, which GravaArquivoPDF
            // writes out unchanged.
            u.ParamByName("CTE_PDF").SetAsBlob(rtl::DecodeBase64(cte.PDF()));
            // A CT-e covering several orders is stored under the first one only.
            u.ParamByName("PROTOCOLO_INTEGRACAO").SetAsFloat(cte.ProtocolosDePedidos().front());
            u.ExecSQL();
        });
}

void TF_MultiCTe::BuscaMDFesCarga() {
    BuscaDocumentos(
        *this, "BuscarMDFesPorCarga", "MDFes",
        [this](int protocolo, int limite) {
            // Only the PDF is requested, as no XML of the manifest is stored.
            return cargosystem::GetIMDFe(false, EnderecoServico(3), CriaHTTPRIO())
                ->BuscarMDFesPorCarga(protocolo, cargosystem::TipoDocumentoRetorno::PDF, 0, limite);
        },
        // With several MDF-e the last one returned stays.
        [](const cargosystem::MDFe& mdfe, int protocolo) {
            // The row is found by the load's protocol, not by an order's, because the manifest
            // belongs to the load as a whole.
            Consulta u;
            u.Linha("UPDATE KORVA_VEN.ROMANEIO_MULTICTE")
                .Linha("   SET MDFE_NUMERO = :MDFE_NUMERO, MDFE_SERIE = :MDFE_SERIE,")
                .Linha("       MDFE_CHAVE_ACESSO = :MDFE_CHAVE_ACESSO, MDFE_DATA_EMISSAO = :MDFE_DATA_EMISSAO,")
                .Linha("       MDFE_SITUACAO = :MDFE_SITUACAO, MDFE_PDF = :MDFE_PDF")
                .Linha(" WHERE PROTOCOLO_INTEGRACAO = :PROTOCOLO_INTEGRACAO ");
            u.ParamByName("MDFE_NUMERO").SetAsFloat(mdfe.Numero());
            u.ParamByName("MDFE_SERIE").SetAsFloat(mdfe.Serie());
            u.ParamByName("MDFE_CHAVE_ACESSO").SetAsString(mdfe.Chave());
            u.ParamByName("MDFE_DATA_EMISSAO").SetAsDateTime(DataDe(mdfe.DataEmissao()));
            u.ParamByName("MDFE_SITUACAO").SetAsString(ConverteSituacaoMDFe(net::EnumName(mdfe.StatusMDFe())));
            u.ParamByName("MDFE_PDF").SetAsBlob(rtl::DecodeBase64(mdfe.PDF()));
            u.ParamByName("PROTOCOLO_INTEGRACAO").SetAsFloat(protocolo);
            u.ExecSQL();
        });
}

// ---- the documents' PDF ----------------------------------------------------------------

void TF_MultiCTe::btnVisualizaCTeClick(rtl::TObject*) {
    // The two flags of ExibePDF are print and MDF-e, in that order; the four buttons cover their
    // combinations. Each checks its own Enabled, so a call from code does nothing while the button
    // is disabled.
    if (btnVisualizaCTe->Enabled()) ExibePDF(false, false);
}
void TF_MultiCTe::btnImprimeCTeClick(rtl::TObject*) {
    if (btnImprimeCTe->Enabled()) ExibePDF(true, false);
}
void TF_MultiCTe::btnVisualizaMDFeClick(rtl::TObject*) {
    if (btnVisualizaMDFe->Enabled()) ExibePDF(false, true);
}
void TF_MultiCTe::btnImprimeMDFeClick(rtl::TObject*) {
    if (btnImprimeMDFe->Enabled()) ExibePDF(true, true);
}

// Collects one PDF per selected CT-e, or the load's single MDF-e, merges them and opens or prints
// the result once. Errors end in the log and do not reach the caller.
void TF_MultiCTe::ExibePDF(bool Imprimir, bool MDFe) {
    try {
        rtl::TStringList arquivos;
        if (!MDFe) {
            if (QuantidadeSelecionados() == 0)
                throw rtl::Exception("Não foi selecionado nenhum CTe para está operação. Por favor selecione ao menos um CTe");
            auto* view = cxGrid1DBBandedTableView1;
            for (int rec : view->RowRecords()) {
                const rtl::Variant sel = view->DataController.Values(rec, cxGridSEL->Index());
                // An empty mark counts as not selected.
                if (sel.IsNullOrEmpty() || sel.AsInteger() != 1) continue;
                const rtl::Variant id = view->DataController.Values(rec, cxGridID_ITEM_MULTICTE->Index());
                Consulta numero;
                // The number is read from the table, not from the grid. NVL makes a missing one 0,
                // so an item without a CT-e number is passed over without stopping the others.
                numero.Linha("SELECT NVL(CTE_NUMERO, 0) N FROM KORVA_VEN.ITEM_MULTICTE WHERE ID_ITEM_MULTICTE = :ID");
                // An empty id is looked up as 0, which keeps AsFloat from being called on an empty
                // value.
                numero.ParamByName("ID").SetAsFloat(id.IsNullOrEmpty() ? 0 : id.AsFloat());
                numero.Open();
                if (numero.IsEmpty() || numero.FieldByName("N").AsFloat() <= 0) continue;
                const std::string caminho = GravaArquivoPDF(id.AsFloat(), false);
                if (!caminho.empty()) arquivos.Add(caminho);
            }
        } else {
            // The manifest is that of the current load, so no selection is needed.
            const std::string caminho = GravaArquivoPDF(Q_Romaneio->FieldByName("id_romaneio_multicte").AsFloat(), true);
            if (!caminho.empty()) arquivos.Add(caminho);
        }
        // Reached when every selected item was passed over, or when the document's row was not
        // found.
        if (arquivos.Count() == 0) throw rtl::Exception("Nenhum arquivo pdf foi gerado.");
        // A single file is merged as well, so that printing and opening have one path to deal
        // with.
        const std::string mesclado = U_KORVA::MesclaPDFs(arquivos, "Merge.pdf");
        if (mesclado.empty()) throw rtl::Exception("Nenhum arquivo pdf foi gerado.");
        if (Imprimir) U_KORVA::ImprimeArquivo(mesclado);
        else U_KORVA::AbreArquivo(mesclado);
    } catch (const std::exception& e) {
        const std::string acao = std::string("Erro ao ") + (Imprimir ? "Imprimir " : "Visualizar ") + (MDFe ? "MDFe" : "CTe");
        exibirLog(" ");
        exibirLog(acao + ". (" + "\r\n" + e.what() + "\r\n" + ")", kCorErro);
    }
}

// Writes the stored PDF to a temporary file and returns its path, or an empty text when the row
// does not exist. ExibePDF leaves an empty path out of the list.
std::string TF_MultiCTe::GravaArquivoPDF(double IdDocumento, bool MDFe) {
    // Both libraries must load. If either does not, registration is tried, and its failure is
    // replaced by a message telling the user whom to call.
    if (!U_KORVA::DLLCarregavel("PDFSplitMerge.DLL") || !U_KORVA::DLLCarregavel("pdfkit.dll")) {
        try {
            U_KORVA::RegistraPDFSplitMerge(false);
        } catch (const std::exception&) {
            throw rtl::Exception("É necessário Registrar as Dlls PDFSplitMerge.DLL e pdfkit.dll! Por favor, contacte o "
                                 "Setor de T.I. ");
        }
    }
    Consulta doc;
    // Both queries give their columns the same names, ARQUIVO and NOME_ARQUIVO, so the code below
    // serves either document. Number 123 gives CTe_123.PDF or MDFe_123.PDF.
    if (MDFe)
        doc.Linha("SELECT RM.MDFE_PDF ARQUIVO, 'MDFe_' || RM.MDFE_NUMERO NOME_ARQUIVO FROM KORVA_VEN.ROMANEIO_MULTICTE RM "
                  "WHERE RM.ID_ROMANEIO_MULTICTE = :ID_DOCUMENTO");
    else
        doc.Linha("SELECT IM.CTE_PDF ARQUIVO, 'CTe_' || IM.CTE_NUMERO NOME_ARQUIVO FROM KORVA_VEN.ITEM_MULTICTE IM "
                  "WHERE IM.ID_ITEM_MULTICTE = :ID_DOCUMENTO");
    doc.ParamByName("ID_DOCUMENTO").SetAsFloat(IdDocumento);
    doc.Open();
    if (doc.IsEmpty()) return {};
    // Named by the document: in this process's own folder, not the shared one.
    const std::string caminho = rtl::PrivateTempDir() + rtl::Trim(doc.FieldByName("NOME_ARQUIVO").AsString()) + ".PDF";
    try {
        // The string_view carries the length explicitly, so zero bytes inside the PDF do not cut
        // it short.
        const rtl::Bytes bytes = doc.FieldByName("ARQUIVO").AsBytes();
        rtl::WriteFileText(caminho, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Falha ao gravar o arquivo PDF. ") + e.what());
    }
    return caminho;
}
