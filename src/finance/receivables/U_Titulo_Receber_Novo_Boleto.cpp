// The browse's export of the listed titles and its slip run over the ticked
// titles (new slips through the detail's "Atualizar", stored ones printed
// or previewed as the run's first dialog chose).
#include <fstream>
#include <string>
#include <vector>

#include "db/Fields.h"
#include "db/Query.h"
#include "finance/banks/U_Rel_DivergenciaHomologacao.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/slipdialogs/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "finance/slips/generation/U_EdocImpressaoBoleto.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/Dialogs.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxGrid.h"

namespace {

// A field's plain text: numbers unformatted, dates dd/mm/yyyy, empty for
// null. A text holding a separator, a quote or a line break is quoted, so
// a line always keeps its fifteen fields.
std::string TextoCsv(const db::TField& f) {
    if (f.IsNull()) return {};
    if (f.DataType() == db::ftDate || f.DataType() == db::ftDateTime)
        return rtl::FormatDateTime("dd/mm/yyyy", f.AsDateTime());
    std::string t = f.AsString();
    if (t.find_first_of(",\"\r\n") == std::string::npos) return t;
    std::string q = "\"";
    for (char c : t) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

// Two decimals with a point, no thousands separators.
std::string ValorCsv(const db::TField& f) {
    if (f.IsNull()) return {};
    std::string t = rtl::FormatFloat("0.00", f.AsFloat());
    if (const auto p = t.find(','); p != std::string::npos) t[p] = '.';
    return t;
}

}  // namespace

void TF_Titulo_Receber_Novo::LigaExportacaoBoletos() {
    b_exportar->OnClick = rtl::Bind(this, &TF_Titulo_Receber_Novo::b_exportarClick);
    Exportar1->OnClick = rtl::Bind(this, &TF_Titulo_Receber_Novo::Exportar1Click);
    b_Boleto->OnClick = rtl::Bind(this, &TF_Titulo_Receber_Novo::b_BoletoClick);
}

void TF_Titulo_Receber_Novo::Exportar1Click(rtl::TObject* Sender) { b_exportarClick(Sender); }

void TF_Titulo_Receber_Novo::b_exportarClick(rtl::TObject*) {
    vcl::TOpenDialog dialogo(this);
    if (!dialogo.Execute()) return;
    if (rtl::Trim(dialogo.FileName).empty()) {
        vcl::MessageDlg("ATENÇÃO: Escolha um arquivo de saída válido !", vcl::mtError, {vcl::mbOK});
        return;
    }
    db::TQuery& q = *Q_Titulo_Receber;
    if (!q.Active() || q.IsEmpty()) {
        vcl::MessageDlg("Não há dados para serem gerados !", vcl::mtInformation, {vcl::mbOK});
        return;
    }
    const std::string caminho = dialogo.FileName + ".csv";
    std::ofstream arquivo(caminho, std::ios::binary | std::ios::trunc);
    if (!arquivo) throw rtl::Exception("Não foi possível criar o arquivo " + caminho);
    arquivo << "Empresa ," << "Chave ," << "Espécie ," << "Titulo ," << "Descrição ," << "Cliente ," << "Empenho ,"
            << "Emissão ," << "Vencimento ," << "Vencimento Original ," << "Valor ," << "Data Baixa ," << "Valor Baixa ,"
            << "Tipo Baixa, " << "Espécie Cobrança " << "\r\n";
    static const char* const kTextos[] = {"CODIGO_EMPRESA", "CHAVE", "CODIGO_ESPECIE", "NUMERO_TITULO",
                                          "DESCRICAO_TITULO", "CODIGO_CLIENTE", "CODIGO_EMPENHO", "DATA_EMISSAO",
                                          "DATA_VENCIMENTO", "DATA_VENCIMENTO_ORIGINAL"};
    for (q.First(); !q.Eof(); q.Next()) {
        for (const char* c : kTextos) arquivo << TextoCsv(q.FieldByName(c)) << ",";
        arquivo << ValorCsv(q.FieldByName("VALOR")) << ",";
        arquivo << TextoCsv(q.FieldByName("DATA_BAIXA")) << ",";
        arquivo << ValorCsv(q.FieldByName("VALOR_RECEBIDO")) << ",";
        arquivo << TextoCsv(q.FieldByName("CODIGO_TIPO_BAIXA")) << ", ";
        arquivo << TextoCsv(q.FieldByName("DESCRICAO_ESPECIE_COBRANCA")) << "\r\n";
    }
    arquivo.close();
    if (!arquivo) throw rtl::Exception("Erro ao gravar o arquivo " + caminho);
    vcl::MessageDlg("Arquivo gerado !", vcl::mtInformation, {vcl::mbOK});
}

bool TF_Titulo_Receber_Novo::IniciaTituloBoleto(db::TDataSet& Titulo, double Chave) {
    db::TQuery apaga(nullptr);
    apaga.SetDatabaseName("Data_Base");
    apaga.SQL().Add("DELETE FROM KORVA_FIN.TITULO_RECEB_INCONSISTENCIA WHERE SEQUENCIAL_TITULO_RECEBER = :t");
    apaga.ParamByName("t").SetAsFloat(Chave);
    apaga.ExecSQL();
    if (Titulo.FieldByName("TIPO_COBRANCA").AsString() != "CO") {
        InsereInconsistencia("Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!", Chave);
        return false;
    }
    if (!Titulo.FieldByName("DATA_BAIXA").IsNull()) {
        InsereInconsistencia("Não é permitido gerar boleto de títulos liquidados!", Chave);
        return false;
    }
    return true;
}

void TF_Titulo_Receber_Novo::MostraDivergenciaHomologacao() {
    auto* r = new TF_Rel_DivergenciaHomologacao(this);
    struct Libera {
        TF_Rel_DivergenciaHomologacao* f;
        ~Libera() { f->Free(); }
    } libera{r};
    r->Pr_ImprimeDivergenciaHomologacao();
}

void TF_Titulo_Receber_Novo::b_BoletoClick(rtl::TObject*) {
    const int n = QuantidadeSelecionados();
    if (n < 1) {
        vcl::MessageDlg("Nenhum título foi selecionado.", vcl::mtWarning, {vcl::mbOK});
        return;
    }
    const std::string s = n >= 2 ? "s" : "";
    if (vcl::MessageDlg("Confirma a geração do" + s + " boleto" + s + " do" + s + " Título" + s + " selecionado" + s + "?",
                        vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}) != vcl::mrYes)
        return;
    TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe;
    if (!d) throw rtl::Exception("Tela de detalhe do título não está aberta.");
    db::TQuery& q = *Q_Titulo_Receber;
    // The run's records as the grid lists them, before any slip is made.
    struct Registro {
        double chave;
    };
    std::vector<Registro> registros;
    const int colunaChave = view_TituloReceberCHAVE->Index();
    for (int r : view_TituloReceber->RowRecords())
        registros.push_back({U_KORVA::Nvl(view_TituloReceber->DataController.Values(r, colunaChave), 0).AsFloat()});
    q.DisableControls();
    struct Fim {
        TF_Titulo_Receber_Novo* b;
        TF_Titulo_Receber_Novo_Detalhe* d;
        db::TQuery& q;
        ~Fim() {
            d->ImpressaoBoletoPelaTelaTituloReceber = false;
            try {
                q.Close();
                q.Open();
            } catch (const std::exception&) {
                // the run's own error is the one shown
            }
            q.EnableControls();
        }
    } fim{this, d, q};
    BoletosNovos = QuantidadeBoletosNovos();
    d->vMostrouTelaImpressaoBoleto = false;
    d->vErroHomologacao = false;
    if (BoletosNovos > 0) {
        d->ImpressaoBoletoPelaTelaTituloReceber = true;
        d->FormShow(d);
        d->vErroHomologacao = false;
        d->btnNovoBoletoClick(d->btnNovoBoleto);
        d->ImpressaoBoletoPelaTelaTituloReceber = false;
    }
    // Titles that had slips before the run: printed or shown again.
    q.First();
    for (const Registro& r : registros) {
        d->ImpressaoBoletoPelaTelaTituloReceber = true;
        if (!q.Locate("CHAVE", rtl::Variant(r.chave))) continue;
        if (U_KORVA::Nvl(q.FieldByName("check").Value(), 0).AsFloat() != 1 ||
            U_KORVA::Nvl(q.FieldByName("QTDE_BOLETOS").Value(), 0).AsFloat() == 0)
            continue;
        try {
            if (!IniciaTituloBoleto(q, r.chave)) {
                // recorded against the title
            } else if (d->vMostrouTelaImpressaoBoleto) {
                U_EdocImpressaoBoleto::ImprimeBoletoGuardado(
                    this, U_KORVA::Nvl(q.FieldByName("CODIGO_EMPRESA").Value(), 0).AsFloat(), r.chave,
                    ImprimeVisualiza == "V", true);
            } else {
                auto* dialogo = vcl::CreateForm<TF_Titulo_Receber_Novo_Detalhe_Boleto>(this, d->TelasBoleto());
                struct Libera {
                    TF_Titulo_Receber_Novo_Detalhe_Boleto* f;
                    ~Libera() {
                        if (F_Titulo_Receber_Novo_Detalhe_Boleto == f) F_Titulo_Receber_Novo_Detalhe_Boleto = nullptr;
                        f->Free();
                    }
                } libera{dialogo};
                F_Titulo_Receber_Novo_Detalhe_Boleto = dialogo;
                dialogo->ImpressaoBoletoPelaTelaTituloReceber = true;
                dialogo->setSequencialTitulo(r.chave);
                dialogo->HabilitaDesabilitaComponentes(BoletosNovos > 0);
                dialogo->ShowModal();
                d->vMostrouTelaImpressaoBoleto = true;
            }
        } catch (const rtl::EAbort&) {
            // stopped after its own message
        } catch (const std::exception& e) {
            InsereInconsistencia(e.what(), r.chave);
        }
    }
    if (d->vErroHomologacao) MostraDivergenciaHomologacao();
}
