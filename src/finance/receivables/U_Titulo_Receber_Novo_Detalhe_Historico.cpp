// The read-only tabs of what happened to the title: its settlements, the
// conversions it took part in and its cancelled settlements. The settlement
// and bordero queries themselves are made with the screen's other queries.
#include <memory>
#include <string>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/detail/Detalhe.h"
#include "foundation/C_EntryGrid2.h"
#include "foundation/U_KORVA.h"
#include "vcl/Builder.h"
#include "vcl/DBGrids.h"

namespace rd = receivables_detail;
using vcl::Make;

namespace {

void FormatoValor(db::TDataSet& d, const char* campo, const char* formato) {
    if (auto* f = dynamic_cast<db::TNumericField*>(d.FindField(campo))) f->DisplayFormat = formato;
}

// The history's grids sort by a title clicked.
void Colunas(vcl::TDBGrid* g, std::initializer_list<rd::ColunaGrade> colunas) {
    rd::Colunas(g, colunas);
    g->OnTitleClick = [g](vcl::TColumn* c) { C_EntryGrid2::OrdenaPorColuna(g, c); };
}

}  // namespace

void TF_Titulo_Receber_Novo_Detalhe::CriaConsultasHistorico() {
    Q_Conversao = rd::NovaConsulta(
        this, "Q_Conversao",
        {"SELECT /*PRG #4050*/ I.SEQUENCIAL_CONVERSAO FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER I",
         " WHERE I.SEQUENCIAL_TITULO_ORIGEM = :p_sequencial_titulo_origem",
         "UNION",
         "SELECT I.SEQUENCIAL_CONVERSAO FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER I",
         " WHERE I.SEQUENCIAL_TITULO_DESTINO = :p_sequencial_titulo_origem",
         " ORDER BY 1"});
    Q_Origem = rd::NovaConsulta(
        this, "Q_Origem",
        {"SELECT /*PRG #4050*/ I.SEQUENCIAL_ITEM_CONVERSAO, I.SEQUENCIAL_CONVERSAO, I.SEQUENCIAL_TITULO_ORIGEM,",
         "       T.DATA_VENCIMENTO, T.VALOR, E.CODIGO_ESPECIE, T.NUMERO_TITULO, T.CODIGO_EMPENHO, T.CODIGO_INDICE,",
         "       T.CODIGO_EMPRESA, T.CODIGO_REPRESENTANTE, T.CODIGO_REPRESENTANTE_BAIXA, T.ID_ESPECIE_COBRANCA,",
         "       T.CODIGO_BANCO, IX.MASCARA, IX.DESCRICAO DESCRICAO_INDICE",
         "  FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER I",
         "  JOIN KORVA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_ORIGEM",
         "  LEFT JOIN KORVA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO",
         "  LEFT JOIN KORVA_FIN.INDICE IX ON IX.CODIGO_INDICE = T.CODIGO_INDICE",
         " WHERE I.SEQUENCIAL_CONVERSAO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 50)",
         " ORDER BY I.SEQUENCIAL_CONVERSAO, I.SEQUENCIAL_TITULO_ORIGEM"});
    DS_Origem = rd::FonteDe(this, "DS_Origem", Q_Origem);
    Q_Destino = rd::NovaConsulta(
        this, "Q_Destino",
        {"SELECT /*PRG #4050*/ I.SEQUENCIAL_ITEM_CONVERSAO, I.SEQUENCIAL_CONVERSAO, I.SEQUENCIAL_TITULO_DESTINO,",
         "       V.CODIGO_EMPRESA_LOCAL, V.CODIGO_EMPRESA, V.CODIGO_INDICE, V.CODIGO_ESPECIE, V.NUMERO_TITULO,",
         "       V.DATA_VENCIMENTO, V.VALOR, IX.MASCARA",
         "  FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER I",
         "  JOIN KORVA_FIN.V_TITULO_RECEBER V ON V.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_DESTINO",
         "  LEFT JOIN KORVA_FIN.INDICE IX ON IX.CODIGO_INDICE = V.CODIGO_INDICE",
         " WHERE I.SEQUENCIAL_CONVERSAO = :sequencial_conversao",
         " ORDER BY I.SEQUENCIAL_TITULO_DESTINO"});
    DS_Destino = rd::FonteDe(this, "DS_Destino", Q_Destino);
    for (db::TQuery* q : {Q_Origem, Q_Destino})
        q->AfterOpen = [](db::TDataSet& d) { FormatoValor(d, "VALOR", ",0.00"); };
    // Follows the browse row (linked at the show).
    Q_HistCancelamentoBaixa = rd::NovaConsulta(
        this, "Q_HistCancelamentoBaixa",
        {"SELECT /*PRG #4050*/ NUMERO_TITULO, DATA_CANCELAMENTO, USUARIO, DATA_BAIXA, VALOR",
         "  FROM KORVA_FIN.V_CANCELAMENTO_TIT_RECEBER", " WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE",
         " ORDER BY DATA_CANCELAMENTO"});
    Q_HistCancelamentoBaixa->AfterOpen = [](db::TDataSet& d) { FormatoValor(d, "VALOR", ",0.00"); };
    DS_HistCancelamentoBaixa = rd::FonteDe(this, "DS_HistCancelamentoBaixa", Q_HistCancelamentoBaixa);
}

void TF_Titulo_Receber_Novo_Detalhe::LigaHistorico() {
    Colunas(DBGrid1, {{"DATA", "Recebimento", 80}, {"DATA_LIQUIDACAO", "Crédito Conta", 80}, {"TIPO_BAIXA", "Tipo Baixa", 50},
                      {"DESCRICAO_BAIXA", "Descrição", 140}, {"ESPECIE", "Espécie", 50}, {"DOCUMENTO", "Documento", 90},
                      {"BANCO", "Banco", 50}, {"AGENCIA", "Agência", 60}, {"CONTA", "Conta", 80},
                      {"SITUACAO", "Situação", 130}, {"ID_TRANSACAO_LIQUIDACAO", "Código Transação", 80},
                      {"CIFRA", "Moeda", 40}, {"VALOR", "Valor", 90}, {"ACRESCIMOS", "Acréscimos", 80},
                      {"DESCONTOS", "Descontos", 80}, {"VALOR_LIQUIDO", "Valor Líquido", 90},
                      {"VALOR_COTACAO", "Cotação", 70}, {"USUARIO", "Usuário", 90}, {"DATA_CRIACAO", "Data Criação", 80},
                      {"NUMERO_COMPROVANTE_RETENCAO", "Comprov. Retenção", 100}, {"DATA_PAGAMENTO", "Data Pagto", 80},
                      {"NUMERO_FATURA", "Fatura", 80}, {"OBSERVACAO", "Observação", 200},
                      {"DESCRICAO_ORIGEM_LANCAMENTO", "Origem", 60}});
    DBGrid_Origem->SetDataSource(DS_Origem);
    Colunas(DBGrid_Origem, {{"CODIGO_EMPRESA", "Empresa", 50}, {"SEQUENCIAL_TITULO_ORIGEM", "Chave", 70},
                            {"DESCRICAO_INDICE", "Índice", 80}, {"CODIGO_ESPECIE", "Espécie", 50},
                            {"NUMERO_TITULO", "Número Título", 110}, {"DATA_VENCIMENTO", "Vencimento", 80},
                            {"VALOR", "Valor", 90}});
    rd::SomaNoRodape(DBGrid_Origem, "VALOR", ",0.00");
    DBGrid_Destino->SetDataSource(DS_Destino);
    Colunas(DBGrid_Destino, {{"CODIGO_EMPRESA_LOCAL", "Local", 50}, {"CODIGO_EMPRESA", "Empresa", 50},
                             {"SEQUENCIAL_TITULO_DESTINO", "Chave", 70}, {"CODIGO_INDICE", "Índice", 50},
                             {"CODIGO_ESPECIE", "Espécie", 50}, {"NUMERO_TITULO", "Número Título", 110},
                             {"DATA_VENCIMENTO", "Vencimento", 80}, {"VALOR", "Valor", 90}});
    rd::SomaNoRodape(DBGrid_Destino, "VALOR", ",0.00");
    DBGrid_HistCancelamento->SetDataSource(DS_HistCancelamentoBaixa);
    vcl::TColumn* titulo = rd::Coluna(DBGrid_HistCancelamento, "NUMERO_TITULO", "Título", 100);
    titulo->Visible = false;
    Colunas(DBGrid_HistCancelamento, {{"DATA_CANCELAMENTO", "Cancelamento", 110}, {"USUARIO", "Usuário", 100},
                                      {"DATA_BAIXA", "Baixa", 90}, {"VALOR", "Valor", 90}});
}

void TF_Titulo_Receber_Novo_Detalhe::DeclaraCamposBaixa() {
    struct CampoBaixa {
        const char* nome;
        db::TFieldType tipo;
        int tamanho;
    };
    static constexpr CampoBaixa kCampos[] = {
        {"DATA", db::ftDateTime, 0}, {"USUARIO", db::ftString, 30}, {"DATA_CRIACAO", db::ftDateTime, 0},
        {"TIPO_BAIXA", db::ftInteger, 0}, {"DESCRICAO_BAIXA", db::ftString, 30}, {"ESPECIE", db::ftString, 3},
        {"DOCUMENTO", db::ftString, 40}, {"DATA_LIQUIDACAO", db::ftDateTime, 0}, {"BANCO", db::ftInteger, 0},
        {"AGENCIA", db::ftString, 10}, {"CONTA", db::ftString, 20}, {"VALOR", db::ftFloat, 0},
        {"ACRESCIMOS", db::ftFloat, 0}, {"DESCONTOS", db::ftFloat, 0}, {"VALOR_LIQUIDO", db::ftFloat, 0},
        {"ID_TRANSACAO_LIQUIDACAO", db::ftFloat, 0}, {"CIFRA", db::ftString, 3}, {"VALOR_COTACAO", db::ftFloat, 0},
        {"NUMERO_COMPROVANTE_RETENCAO", db::ftString, 50}, {"DATA_PAGAMENTO", db::ftDateTime, 0},
        {"NUMERO_FATURA", db::ftString, 30}, {"OBSERVACAO", db::ftString, 240}, {"SITUACAO", db::ftString, 30},
        {"DESCRICAO_ORIGEM_LANCAMENTO", db::ftString, 7}};
    for (const CampoBaixa& c : kCampos) {
        std::unique_ptr<db::TField> f = db::CreateField(c.tipo, c.tamanho);
        f->SetFieldName(c.nome);
        Q_Baixa->AdoptField(std::move(f));
    }
    Q_Baixa->AddField<db::TFloatField>("valor_recebido", db::fkCalculated);
    // The same figure on every row: the title's total, read again as each
    // row is calculated.
    Q_Baixa->OnCalcFields = [this](db::TDataSet& d) { d.FieldByName("valor_recebido").SetAsFloat(ValorRecebido()); };
}

double TF_Titulo_Receber_Novo_Detalhe::ValorRecebido() {
    const rtl::Variant chave = rd::Campo("CHAVE").Value();
    rd::Linha banco({"SELECT /*PRG #4050*/ NVL(SUM(VALOR_LIQUIDO), 0) VALOR FROM KORVA_FIN.RECEBIMENTO_TITULO",
                     " WHERE SEQUENCIAL_TITULO_RECEBER = :chave"},
                    {{"chave", chave}});
    double total = banco.Numero("VALOR");
    // Without gain and loss control only cash and payroll settlements count
    // among the invoice settlements.
    rd::Linha fatura({"SELECT /*PRG #4050*/ NVL(SUM(NVL(R.VALOR_LIQUIDO, 0)), 0) VALOR",
                      "  FROM KORVA_FIN.RECEBIMENTO_FATURA R, KORVA_FIN.TIPO_BAIXA TB",
                      " WHERE R.SEQUENCIAL_TITULO_RECEBER = :chave AND TB.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA",
                      "   AND (:controla <> 0 OR TB.TIPO IN ('D', 'F'))"},
                     {{"chave", chave}, {"controla", rtl::Variant(rd::Config("controla_lucro_perda"))}});
    if (fatura.Numero("VALOR") != 0) total += fatura.Numero("VALOR");
    rd::Linha cheque({"SELECT /*PRG #4050*/ NVL(SUM(VALOR_LIQUIDO), 0) VALOR FROM KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE",
                      " WHERE SEQUENCIAL_TITULO_RECEBER = :chave"},
                     {{"chave", chave}});
    return total + cheque.Numero("VALOR");
}

void TF_Titulo_Receber_Novo_Detalhe::AbreConversoes() {
    rd::Reabre(*Q_Conversao, {{"p_sequencial_titulo_origem", rd::Campo("CHAVE").Value()}});
    U_KORVA::LimpaClausulaIn(50);
    rtl::Variant ultima(0);
    for (Q_Conversao->First(); !Q_Conversao->Eof(); Q_Conversao->Next()) {
        ultima = Q_Conversao->FieldByName("SEQUENCIAL_CONVERSAO").Value();
        U_KORVA::InsereClausulaIn(50, ultima);
    }
    Q_Origem->Close();
    Q_Origem->Open();
    rd::Reabre(*Q_Destino, {{"sequencial_conversao", ultima}});
}
