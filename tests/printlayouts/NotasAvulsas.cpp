#include "NotasAvulsas.h"

#include <cstdio>

#include "Devolucoes.h"

#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"

namespace notas_avulsas_test {

namespace {
using devolucoes_test::Lit;
std::string N(double v) { return devolucoes_test::Num(v); }
std::string Q(const std::string& s) { return Lit(s); }
std::string Data(const std::string& iso) { return "DATE '" + iso + "'"; }
}  // namespace

std::string Reais(double v) {
    char b[32];
    const long long c = (long long)(v * 100 + 0.5);
    const long long r = c / 100;
    if (r >= 1000)
        std::snprintf(b, sizeof b, "%lld.%03lld,%02lld", r / 1000, r % 1000, c % 100);
    else
        std::snprintf(b, sizeof b, "%lld,%02lld", r, c % 100);
    return b;
}

std::vector<Item> Itens(int n) { return std::vector<Item>(size_t(n), Item{}); }

void NotasAvulsas::SetUp() {
    erp.Script(R"(
INSERT INTO KORVA.CONFIG_KORVA (CONTROLA_FORMULARIO, CALCULO_FATURAMENTO, IMPRESSAO_VENCIMENTO_FAT) VALUES (0, 'METODO_A', 'A');
INSERT INTO KORVA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('SP', 'SAO PAULO', 2);
INSERT INTO KORVA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('EX', 'EXTERIOR', 9);
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, UF, TIPO_ENTIDADE, ENDERECO, NUMERO, BAIRRO,
  CIDADE, CEP, FONE, RG_INSCRICAO) VALUES (1, 11, 'MERCADO CENTRAL LTDA', '12.345.678/0001-95', 'SP', 'J', 'RUA DAS FLORES',
  '12', 'CENTRO', 'CAMPINAS', '13010000', '(19) 3232-0000', '110042490114');
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, UF, TIPO_ENTIDADE, ENDERECO, NUMERO, BAIRRO,
  CIDADE, CEP, FONE, RG_INSCRICAO) VALUES (2, 12, 'JOAO PECUARISTA', '123.456.789-09', 'SP', 'F', 'SITIO BOA VISTA', 'S/N',
  'ZONA RURAL', 'ARACATUBA', '16010000', '(18) 3621-0000', '593118007100');
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, UF, TIPO_ENTIDADE, ENDERECO, NUMERO, CIDADE)
  VALUES (3, 13, 'IMPORTADORA DEL SUR', NULL, 'EX', 'E', 'AV. LIBERTADOR', '900', 'MONTEVIDEO');
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, UF, TIPO_ENTIDADE)
  VALUES (4, 22, 'FRIO NORTE TRANSPORTES LTDA', '45997418000153', 'SP', 'J');
INSERT INTO KORVA_FIN.TIPO_CLIENTE (SEQUENCIAL_TIPO_CLIENTE, DESCRICAO) VALUES (1, 'SUPERMERCADO');
INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, ID_ENTIDADE, CGC, TIPO_PESSOA, SEQUENCIAL_TIPO_CLIENTE)
  VALUES (1, 'MERCADO CENTRAL LTDA', 'SP', 1, '12345678000195', 'J', 1);
INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, ID_ENTIDADE, CGC, TIPO_PESSOA)
  VALUES (2, 'JOAO PECUARISTA', 'SP', 2, '12345678909', 'F');
INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, ID_ENTIDADE, CGC, TIPO_PESSOA)
  VALUES (3, 'IMPORTADORA DEL SUR', 'EX', 3, NULL, 'E');
INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE, CGC, ENDERECO, NUMERO, CIDADE, UF,
  INSCRICAO_ESTADUAL) VALUES (1, 'FRIO NORTE TRANSPORTES LTDA', 4, '45997418000153', 'ROD. ANHANGUERA', 'KM 45', 'JUNDIAI',
  'SP', '407123459119');
INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (1, 'VENDA');
INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, DESCRICAO) VALUES (5101, 'S', 'VENDA DE PRODUCAO DO ESTABELECIMENTO');
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, SIF) VALUES (1, 'VANTOR FRIGORIFICO LTDA', '1234');
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, SIF) VALUES (2, 'VANTOR DOIS', '2222');
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, SIF) VALUES (4, 'VANTOR SELVOR LTDA', '4444');
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, SIF) VALUES (5, 'VANTOR DOVRAK LTDA', '5555');
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, SIF) VALUES (6, 'VANTOR SEIS', '6666');
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, SIF) VALUES (15, 'VANTOR QUINZE', '1515');
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, SIF) VALUES (7, 'VANTOR SEM SIF', NULL);
INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DM', 'DUPLICATA');
INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (1, 'ARACATUBA', 'SP');
INSERT INTO KORVA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('16010000', 1);
INSERT INTO KORVA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, NOME, ENDERECO, NUMERO, BAIRRO, CEP, INSCRICAO_PRODUTOR)
  VALUES (7, 'FAZENDA SANTA RITA', 'ESTRADA DA BOIADA', 'KM 12', 'RURAL', '16010000', '593118001112');
INSERT INTO KORVA_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, DESCRICAO) VALUES (1, 'CARNES');
INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_GRUPO_ICMS, DESTINO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA,
  OBSERVACAO) VALUES (1, 1, 2, '051', 7, 'ICMS DIFERIDO CONFORME RICMS');
)");
    for (int k = 1; k <= 9; ++k) {
        const std::string c = std::to_string(100 + k);
        Exec("INSERT INTO KORVA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_CLASSIFICACAO, CODIGO_NCM) VALUES (" +
             std::to_string(k) + ", " + std::to_string(10 + k) + ", '020130" + std::to_string(10 + k) + "')");
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_UNIDADE_MEDIDA, CODIGO_UNIDADE_PESO, "
             "DESCRICAO_FATURAMENTO, ID_CLASSIFICACAO_FISCAL, SEQUENCIAL_GRUPO_ICMS) VALUES (" +
             std::to_string(k) + ", " + c + ", 'CX', 'KG', 'PRODUTO " + c + "', " + std::to_string(k) + ", 1)");
    }
    for (int e : {1, 2, 3, 4, 5, 6, 7, 15})
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (" + std::to_string(e) +
             ", 100)");
    rd_ = new rdprint::TRDprint(nullptr);
    tela_ = vcl::CreateForm<TF_Nota_Avulsa>(nullptr, F_Nota_Avulsa);
    erp.Ui().OnModal("TRDprintSetup", [this](vcl::TCustomForm& f) { f.SetModalResult(setup_ ? vcl::mrOk : vcl::mrCancel); });
    erp.Ui().OnModal("TRDprintPreview", [](vcl::TCustomForm& f) { f.SetModalResult(vcl::mrCancel); });
}

void NotasAvulsas::TearDown() {
    if (tela_) tela_->Free();
    if (rd_) rd_->Free();
    ErpTest::TearDown();
}

void NotasAvulsas::Cria(const Nota& n) {
    const std::string id = std::to_string(n.id);
    double total = n.frete;
    for (const Item& i : n.itens) total += i.peso * i.valor;
    if (n.valorTotal >= 0) total = n.valorTotal;
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, CODIGO_CLIENTE, SITUACAO, ORIGEM, "
         "DATA_EMISSAO, DATA_SAIDA, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TRANSPORTADORA, TIPO_FRETE, FRETE, TOTAL_PRODUTOS, "
         "VALOR_TOTAL, VALOR_IPI, DESPESAS_ACESSORIAS, QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, PESO_BRUTO, PESO_LIQUIDO, "
         "PLACA_VEICULO, OBSERVACOES_CORPO, OBSERVACOES_ADICIONAIS, ID_PROPRIEDADE_RURAL, CODIGO_NATUREZA_OPERACAO) VALUES (" +
         id + ", " + std::to_string(n.empresa) + ", " + N(n.numero) + ", " + std::to_string(n.cliente) + ", " + Q(n.situacao) +
         ", 'M', DATE '2026-03-02', DATE '2026-03-03', " + (n.categoria ? "1" : "NULL") + ", 1, " + Q(n.tipoFrete) + ", " +
         N(n.frete) + ", " + N(total - n.frete) + ", " + N(total) + ", 0, 0, 10, 'CAIXAS', 210, 200, 'FRN4C31', " +
         Q(n.observacaoCorpo) + ", " + (n.observacoesAdicionais.empty() ? "NULL" : Q(n.observacoesAdicionais)) + ", " +
         (n.propriedade ? "7" : "NULL") + ", 5101)");
    for (const Item& i : n.itens)
        Exec("INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, CODIGO_PRODUTO, "
             "DESCRICAO, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_UNIDADE_MEDIDA, CODIGO_SITUACAO_TRIBUTARIA, "
             "ICMS, IPI, TIPO, IRRF, ISS) VALUES (" +
             std::to_string(proximoItem_++) + ", " + id + ", " + (i.produto ? std::to_string(i.produto) : "NULL") + ", " +
             Q(i.descricao) + ", " + N(i.quantidade) + ", " + N(i.peso) + ", " + N(i.valor) + ", " + N(i.peso * i.valor) +
             ", " + Q(i.unidade) + ", " + Q(i.cst) + ", 12, 0, " + Q(i.tipo) + ", " + N(i.irrf) + ", " + N(i.iss) + ")");
    for (const Titulo& t : n.titulos) {
        const std::string s = std::to_string(proximoTitulo_++);
        Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
             "SEQUENCIAL_NOTA_SAIDA, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, SEQUENCIAL_ESPECIE_TITULO) VALUES (" +
             s + ", " + std::to_string(n.empresa) + ", " + Q(t.numero) + ", " + id + ", " + Data(t.vencimento) + ", " +
             Data(t.vencimentoOriginal.empty() ? t.vencimento : t.vencimentoOriginal) + ", " + N(t.valor) + ", 1)");
        Exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, SEQUENCIAL_TITULO_RECEBER, "
             "SEQUENCIAL_NOTA_SAIDA) VALUES (" + s + ", " + s + ", " + id + ")");
    }
    for (const Desconto& d : n.descontos)
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, PERCENTUAL, "
             "VALOR) VALUES (" + std::to_string(proximoItem_++) + ", " + id + ", " + Q(d.tipo) + ", " + N(d.percentual) + ", " +
             N(d.valor) + ")");
    if (n.tributos)
        Exec("INSERT INTO KORVA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
             "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO, OBSERVACOES) VALUES (" +
             id + ", 1, 1, '5101', " + N(total) + ", 12, " + N(total * 0.12) + ", 'OPERACAO PROPRIA')");
}

void NotasAvulsas::Chaves(const std::vector<int>& ids) {
    Exec("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0");
    for (int id : ids) Exec("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, " + std::to_string(id) + ")");
}

void NotasAvulsas::Limpa() {
    for (const char* t : {"KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", "KORVA_FIN.TITULO_RECEBER", "KORVA_FIS.TRIBUTACAO_SAIDA",
                          "KORVA_MAT.ITEM_NOTA_SERVICO", "KORVA_MAT.NOTA_SAIDA_DESCONTO", "KORVA_MAT.NOTA_SAIDA", "KORVA.CLAUSULA_IN"})
        Exec(std::string("DELETE FROM ") + t);
}

bool NotasAvulsas::Roda(Rotina layout, bool setup, bool previa) {
    setup_ = setup;
    // A fresh component per run, as the host's screen gives: its last job is
    // then this run's.
    rd_->Free();
    rd_ = new rdprint::TRDprint(nullptr);
    rd_->OpcoesPreview.Preview = previa;
    try {
        layout(tela_, rd_);
    } catch (const rtl::EAbort&) {
        return true;
    }
    return false;
}

std::string NotasAvulsas::Linha(int pagina, int linha) { return devolucoes_test::LinhaDoJob(*Job(), pagina, linha); }

std::string NotasAvulsas::Em(int pagina, int linha, int coluna, rdprint::TFonte* estilo) {
    return devolucoes_test::TextoEm(*Job(), pagina, linha, coluna, estilo);
}

std::string NotasAvulsas::Situacao(int id) {
    return Scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(id)).AsString();
}

}  // namespace notas_avulsas_test
