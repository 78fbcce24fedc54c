#include "Devolucoes.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>

#include "db/Connection.h"
#include "db/Database.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"

namespace devolucoes_test {

AjustesDaPlanta::AjustesDaPlanta(const std::string& texto)
    : pasta_((std::filesystem::temp_directory_path() / ("ajustes_" + std::to_string(::getpid()))).string()) {
    std::filesystem::create_directories(pasta_);
    std::ofstream(pasta_ + "/impressao.ini", std::ios::binary) << texto;
    rtl::SetApplicationDir(pasta_);
}

AjustesDaPlanta::~AjustesDaPlanta() {
    rtl::SetApplicationDir("");
    std::error_code ec;
    std::filesystem::remove_all(pasta_, ec);
}

namespace {
// The engine's connection, each prepared text kept first.
class Gravador : public db::Connection {
public:
    Gravador(std::shared_ptr<db::Connection> inner, std::shared_ptr<std::vector<std::string>> textos)
        : inner_(std::move(inner)), textos_(std::move(textos)) {}
    std::unique_ptr<db::Statement> Prepare(std::string_view sql) override {
        std::string t;
        for (size_t i = 0; i < sql.size(); ++i)
            if (!(sql[i] == '\r' && i + 1 < sql.size() && sql[i + 1] == '\n')) t += sql[i];
        textos_->push_back(std::move(t));
        return inner_->Prepare(sql);
    }
    void StartTransaction() override { inner_->StartTransaction(); }
    void Commit() override { inner_->Commit(); }
    void Rollback() override { inner_->Rollback(); }
    bool InTransaction() const override { return inner_->InTransaction(); }
    std::string LastError() const override { return inner_->LastError(); }
    std::vector<std::string> PrimaryKey(std::string_view table) override { return inner_->PrimaryKey(table); }
    const char* DriverName() const override { return inner_->DriverName(); }

private:
    std::shared_ptr<db::Connection> inner_;
    std::shared_ptr<std::vector<std::string>> textos_;
};
}  // namespace

RegistroSql::RegistroSql(testsupport::ErpDatabase& erp)
    : erp_(erp), textos_(std::make_shared<std::vector<std::string>>()) {
    erp_.Database().SetHandle(std::make_shared<Gravador>(erp_.Connection(), textos_));
}

RegistroSql::~RegistroSql() { erp_.Database().SetHandle(erp_.Connection()); }

const std::vector<std::string>& RegistroSql::Textos() const { return *textos_; }

bool RegistroSql::Tem(const std::string& trecho) const {
    return std::any_of(textos_->begin(), textos_->end(),
                       [&](const std::string& t) { return t.find(trecho) != std::string::npos; });
}

std::string Num(double v) { return rtl::FloatToStr(v, rtl::InvariantFormatSettings()); }
std::string Lit(const std::string& s) {
    std::string r = "'";
    for (char c : s) r += c == '\'' ? std::string("''") : std::string(1, c);
    return r + "'";
}

namespace {
std::string N(double v) { return Num(v); }
std::string Q(const std::string& s) { return Lit(s); }
}  // namespace

void Devolucoes::SetUp() {
    erp.Script(R"(
INSERT INTO KORVA.CONFIG_KORVA (CONTROLA_FORMULARIO) VALUES (0);
INSERT INTO KORVA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('SP', 'SAO PAULO', 2);
INSERT INTO KORVA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('EX', 'EXTERIOR', 9);
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, UF, TIPO_ENTIDADE)
  VALUES (1, 11, 'MERCADO CENTRAL LTDA', '12.345.678/0001-95', 'SP', 'J');
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, UF, TIPO_ENTIDADE)
  VALUES (2, 22, 'FRIO NORTE TRANSPORTES LTDA', '45997418000153', 'SP', 'J');
INSERT INTO KORVA_FIN.TIPO_CLIENTE (SEQUENCIAL_TIPO_CLIENTE, DESCRICAO) VALUES (1, 'SUPERMERCADO');
INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, ID_ENTIDADE, CGC, TIPO_PESSOA, INSCRICAO_ESTADUAL,
  ENDERECO, NUMERO, BAIRRO, CIDADE, CEP, FONE, SEQUENCIAL_TIPO_CLIENTE)
  VALUES (1, 'MERCADO CENTRAL LTDA', 'SP', 1, '12345678000195', 'J', '110042490114', 'RUA DAS FLORES', '12', 'CENTRO',
  'CAMPINAS', '13010000', '(19) 3232-0000', 1);
INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE, CGC, ENDERECO, NUMERO, CIDADE, UF,
  INSCRICAO_ESTADUAL, PLACA_VEICULO) VALUES (1, 'FRIO NORTE TRANSPORTES LTDA', 2, '45997418000153', 'ROD. ANHANGUERA',
  'KM 45', 'JUNDIAI', 'SP', '407123459119', 'FRN4C31');
INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, NOME) VALUES (1202, 'E', 'DEVOLUCAO DE VENDA');
INSERT INTO KORVA_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, DESCRICAO) VALUES (1, 'CARNES');
INSERT INTO KORVA_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, DESCRICAO) VALUES (3, 'CARNES DIFERIDAS');
INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_GRUPO_ICMS, DESTINO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA)
  VALUES (1, 1, 2, '000', 12);
INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_GRUPO_ICMS, DESTINO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA,
  OBSERVACAO) VALUES (1, 3, 2, '051', 7, 'ICMS DIFERIDO CONFORME RICMS');
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_UNIDADE_MEDIDA, DESCRICAO_FATURAMENTO, CLASSIFICACAO_FISCAL,
  SEQUENCIAL_GRUPO_ICMS) VALUES (1, 101, 'KG', 'CONTRAFILE BOVINO RESFRIADO', '02013000', 1);
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_UNIDADE_MEDIDA, DESCRICAO_FATURAMENTO, CLASSIFICACAO_FISCAL,
  SEQUENCIAL_GRUPO_ICMS) VALUES (2, 102, 'CX', 'HAMBURGUER BOVINO CAIXA 36', '16025000', 1);
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_UNIDADE_MEDIDA, DESCRICAO_FATURAMENTO, CLASSIFICACAO_FISCAL,
  SEQUENCIAL_GRUPO_ICMS) VALUES (3, 103, 'KG', 'FIGADO BOVINO CONGELADO', '02062200', 3);
INSERT INTO KORVA_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, DESCRICAO) VALUES (4, 'AVISOS');
INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_GRUPO_ICMS, DESTINO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA,
  OBSERVACAO) VALUES (1, 4, 2, '090', 0, 'PRODUTO SEM CODIGO' || CHR(13) || CHR(10) || 'SEGUNDA LINHA');
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_UNIDADE_MEDIDA, DESCRICAO_FATURAMENTO, CLASSIFICACAO_FISCAL,
  SEQUENCIAL_GRUPO_ICMS) VALUES (4, NULL, 'UN', 'AVISO', NULL, 4);
INSERT INTO KORVA_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ENDERECO, BAIRRO, CIDADE, CEP, UF, INSCRICAO_PRODUTOR,
  INSCRICAO_ESTADUAL, CNPJ, TELEFONE) VALUES (7, 'ESTRADA DA BOIADA KM 12', NULL, 'ARACATUBA', '16010000', 'SP', '593118001112',
  '593118007113', '98765432000110', '(18) 3621-0101');
INSERT INTO KORVA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (1, 100);
)");
    rd_ = new rdprint::TRDprint(nullptr);
    erp.Ui().OnModal("TRDprintPreview", [](vcl::TCustomForm& f) { f.SetModalResult(vcl::mrCancel); });
}

void Devolucoes::TearDown() {
    if (tela_) tela_->Free();
    rd_->Free();
    ErpTest::TearDown();
}

void Devolucoes::Cria(const Devolucao& d) {
    const std::string id = std::to_string(d.id);
    double total = 0;
    for (const Item& i : d.itens) total += (i.produto == 2 ? i.quantidade : i.peso) * i.valor;
    for (int k = 1; k <= d.notasDevolvidas; ++k) {
        const std::string ns = std::to_string(d.id * 10 + k);
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, CODIGO_CLIENTE, SITUACAO, "
             "DATA_EMISSAO, SEQUENCIAL_CATEGORIA_PEDIDO, QUANTIDADE_VOLUMES, OBSERVACOES_CORPO, ID_PROPRIEDADE_RURAL) VALUES (" +
             ns + ", " + std::to_string(d.empresa) + ", " + std::to_string(90000 + d.id * 10 + k) +
             ", 1, 'I', DATE '" + (k <= 8 ? "2026-02-2" + std::to_string(k) : "2026-03-0" + std::to_string(k - 8)) +
             "', 1, " + N(d.volumes) + ", " +
             (d.observacaoCorpo.empty() ? std::string("NULL") : Q(d.observacaoCorpo)) + ", " +
             (k == 1 && d.propriedadeAgr ? std::to_string(d.propriedadeAgr) : std::string("NULL")) + ")");
        for (int p = 1; p <= 4; ++p)
            Exec("INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
                 "DESCONTO, ALIQUOTA_IPI, VALOR_IPI) VALUES (" + std::to_string((d.id * 10 + k) * 10 + p) + ", " + ns + ", " +
                 std::to_string(p) + ", 0, " + (p == 2 ? "NULL" : "5") + ", " + (p == 2 ? "0" : "1.5") + ")");
        if (d.pedido) {
            Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (" + ns +
                 ", 1, 1)");
            Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = " + ns + " WHERE SEQUENCIAL_NOTA_SAIDA = " + ns);
            for (int p = 1; p <= 4; ++p)
                Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (" +
                     std::to_string((d.id * 10 + k) * 10 + p) + ", " + ns + ", " + std::to_string(p) + ")");
        }
        Exec("INSERT INTO KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA (ID_DEVOLUCAO_CLIENTE_NOTA, ID_DEVOLUCAO_CLIENTE, "
             "SEQUENCIAL_NOTA_SAIDA) VALUES (" + ns + ", " + id + ", " + ns + ")");
    }
    const std::string ns1 = std::to_string(d.id * 10 + 1);
    if (d.descontoPromocional > 0)
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR, PERCENTUAL) "
             "VALUES (" + ns1 + ", " + ns1 + ", 'PR', " + N(d.descontoPromocional) + ", 5)");
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR, PERCENTUAL) "
         "VALUES (" + ns1 + "9, " + ns1 + ", 'ES', 3, 1)");
    for (size_t k = 0; k < d.descontos.size(); ++k)
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR, PERCENTUAL) "
             "VALUES (" + ns1 + std::to_string(k + 1) + "0, " + ns1 + ", " + Q(d.descontos[k].tipo) + ", " +
             N(d.descontos[k].valor) + ", " + N(d.descontos[k].percentual) + ")");
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, CODIGO_CLIENTE, "
         "SEQUENCIAL_TRANSPORTADORA, DATA_EMISSAO, DATA_ENTRADA, TOTAL_PRODUTOS, FRETE, DESPESAS_ACESSORIAS, VALOR_TOTAL, "
         "TIPO_FRETE, ESPECIE_VOLUMES, PESO_BRUTO, PESO_LIQUIDO, SITUACAO, ID_PROPRIEDADE_RURAL, OBSERVACOES) VALUES (" +
         id + ", 1, " + N(d.notaEntrada) + ", 1, 1, DATE '2026-03-01', TO_DATE('2026-03-02 08:30', 'YYYY-MM-DD HH24:MI'), " +
         N(total) + ", 10, 2, " + N(total + 12) + ", 'C', 'CAIXAS', 25.5, 24, " + Q(d.situacaoNota) + ", " +
         (d.propriedadeNota ? std::to_string(d.propriedadeNota) : "NULL") + ", " + Q(d.observacoesNota) + ")");
    Exec("INSERT INTO KORVA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
         "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO) VALUES (" + id + ", 1, 1, 1202, " + N(total) +
         ", 12, 14.4)");
    Exec("INSERT INTO KORVA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
         "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, OBSERVACOES) VALUES (" + id +
         ", 1, 3, 1202, 50, 7, 3.5, 'OUTRAS SAIDAS DE DEVOLUCAO')");
    Exec("INSERT INTO KORVA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
         "BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO) VALUES (" + id + ", 2, 1, 100, 5, 5)");
    Exec("INSERT INTO KORVA_VEN.DEVOLUCAO_CLIENTE (ID_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_ENTRADA, "
         "CODIGO_CLIENTE, SITUACAO, OBSERVACAO, TIPO_NOTA) VALUES (" + id + ", " + id + ", 1, " + Q(d.situacaoDevolucao) +
         ", " + Q(d.observacao) + ", " + Q(d.tipoNota) + ")");
    for (const Item& i : d.itens) {
        const std::string item = std::to_string(proximoItem_++);
        Exec("INSERT INTO KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, "
             "ID_DEVOLUCAO_CLIENTE_NOTA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO, CODIGO_UNIDADE_MEDIDA) VALUES (" +
             item + ", " + ns1 + ", " + std::to_string(i.produto) + ", " + N(i.quantidade) + ", " + N(i.peso) +
             ", " + N(i.valor) + ", " + (i.produto == 2 ? "'CX'" : "'KG'") + ")");
        for (const std::string& lote : i.lotes) {
            const std::string conta = std::to_string(proximoItem_ * 100 + proximaConta_++);
            Exec("INSERT INTO KORVA_VEN.CONTA_CORRENTE_PRODUTO (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_PRODUTO, NUMERO_LOTE) "
                 "VALUES (" + conta + ", " + std::to_string(i.produto) + ", " + Q(lote) + ")");
            Exec("INSERT INTO KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE (ID_DEVOLUCAO_CLIENTE_ITEM, SEQUENCIAL_CONTA_CORRENTE) "
                 "VALUES (" + item + ", " + conta + ")");
        }
    }
}

void Devolucoes::Limpa() {
    for (const char* t : {"KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM", "KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA", "KORVA_VEN.DEVOLUCAO_CLIENTE",
                          "KORVA_MAT.TRIBUTACAO_ENTRADA", "KORVA_MAT.NOTA_ENTRADA", "KORVA_MAT.NOTA_SAIDA_DESCONTO",
                          "KORVA_VEN.ITEM_SAIDA_PRODUTO", "KORVA_MAT.NOTA_SAIDA",
                          "KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE", "KORVA_VEN.CONTA_CORRENTE_PRODUTO",
                          "KORVA_VEN.ITEM_PEDIDO", "KORVA_VEN.PEDIDO"})
        Exec(std::string("DELETE FROM ") + t);
}

void Devolucoes::Chaves(const std::vector<int>& ids) {
    Exec("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0");
    for (int id : ids) Exec("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, " + std::to_string(id) + ")");
}

void Devolucoes::ControlaFormulario(const char* valor) {
    Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET CONTROLA_FORMULARIO = ") + valor);
}

TF_Devolucao_Nota_Saida* Devolucoes::Tela() {
    if (!tela_) tela_ = vcl::CreateForm<TF_Devolucao_Nota_Saida>(nullptr);
    return tela_;
}

void Devolucoes::Roda(void (*layout)(rtl::TComponent*, rdprint::TRDprint*), bool dialogo, bool confirma) {
    if (dialogo) erp.Ui().AnswerPrint(confirma);
    layout(Tela(), rd_);
}

const rdprint::TJob& Devolucoes::Job() {
    const rdprint::TJob* j = rd_->Job();
    if (!j) throw std::runtime_error("no print job");
    return *j;
}

std::string LinhaDoJob(const rdprint::TJob& job, int pagina, int linha) {
    std::istringstream in(job.Texto(pagina - 1, true));
    std::string l;
    for (int i = 1; std::getline(in, l); ++i)
        if (i == linha) return l;
    return "";
}

std::string TextoEm(const rdprint::TJob& job, int pagina, int linha, int coluna, rdprint::TFonte* estilo) {
    const auto& textos = job.Paginas.at(size_t(pagina - 1)).Textos;
    for (auto it = textos.rbegin(); it != textos.rend(); ++it)
        if (it->Linha == linha && it->Coluna == coluna) {
            if (estilo) *estilo = it->Fonte;
            return it->Texto;
        }
    return "";
}

std::string Devolucoes::Linha(int pagina, int linha) { return LinhaDoJob(Job(), pagina, linha); }

std::string Devolucoes::Em(int pagina, int linha, int coluna, rdprint::TFonte* estilo) {
    return TextoEm(Job(), pagina, linha, coluna, estilo);
}

std::string LeArquivo(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void ComparaArquivoGolden(const std::string& texto, const std::string& arquivo) {
    const std::string caminho = std::string(FAT_TEST_DATA_DIR) + "/" + arquivo;
    if (const char* g = std::getenv("FAT_GOLDEN"); g && std::string(g) == "1") {
        std::ofstream(caminho, std::ios::binary) << texto;
        return;
    }
    ASSERT_TRUE(std::ifstream(caminho)) << "missing golden file " << caminho;
    EXPECT_EQ(texto, LeArquivo(caminho)) << "differs from " << arquivo;
}

std::vector<std::string> Sobreposicoes(const rdprint::TJob& job, int ultima) {
    if (!ultima) ultima = job.Linhas;
    // The cells a text's printed characters take, as [from, to) in cells of
    // the default pitch.
    const auto celulas = [&job](const rdprint::TTexto& t) {
        std::vector<std::pair<double, double>> r;
        const double w = job.LarguraCaractere(t);
        int i = 0;
        for (size_t b = 0; b < t.Texto.size(); ++b) {
            if ((static_cast<unsigned char>(t.Texto[b]) & 0xC0) == 0x80) continue;  // inside a character
            if (t.Texto[b] != ' ') r.emplace_back(t.Coluna - 1 + i * w, t.Coluna - 1 + (i + 1) * w);
            ++i;
        }
        return r;
    };
    std::vector<std::string> achadas;
    for (size_t p = 0; p < job.Paginas.size(); ++p) {
        const auto& textos = job.Paginas[p].Textos;
        const std::string onde = "page " + std::to_string(p + 1) + ", line ";
        for (size_t a = 0; a < textos.size(); ++a) {
            const rdprint::TTexto& ta = textos[a];
            if (ta.Linha < 1 || ta.Linha > ultima)
                achadas.push_back(onde + std::to_string(ta.Linha) + ": \"" + ta.Texto + "\" off the page");
            const auto ca = celulas(ta);
            for (size_t b = a + 1; b < textos.size(); ++b) {
                const rdprint::TTexto& tb = textos[b];
                if (tb.Linha != ta.Linha) continue;
                const auto cb = celulas(tb);
                const bool cruza = std::any_of(ca.begin(), ca.end(), [&cb](const auto& x) {
                    return std::any_of(cb.begin(), cb.end(), [&x](const auto& y) {
                        return x.first < y.second - 1e-9 && y.first < x.second - 1e-9;
                    });
                });
                if (cruza)
                    achadas.push_back(onde + std::to_string(ta.Linha) + ": \"" + ta.Texto + "\" at " +
                                      std::to_string(ta.Coluna) + " and \"" + tb.Texto + "\" at " +
                                      std::to_string(tb.Coluna));
            }
        }
    }
    return achadas;
}

Corridos TitulosCorridos(const rdprint::TJob& job, const std::string& prefixo) {
    Corridos c;
    for (const auto& t : job.Paginas.at(0).Textos)
        if (t.Texto.rfind(prefixo, 0) == 0) {
            c.Numeros.push_back(t.Texto.substr(0, t.Texto.find(' ')));
            c.Ultima = std::max(c.Ultima, t.Linha);
        }
    return c;
}

ParcelasEItens ParcelasSobreItens(const rdprint::TJob& job, const std::vector<int>& colunasData, int codigo) {
    static const std::regex data(R"(\d\d/\d\d/\d{4})");
    static const std::regex numero(R"( *\d+)");
    ParcelasEItens r;
    std::set<int> parcelas, itens;
    for (const auto& t : job.Paginas.at(0).Textos) {
        if (std::find(colunasData.begin(), colunasData.end(), t.Coluna) != colunasData.end() &&
            std::regex_match(t.Texto, data)) {
            ++r.Parcelas;
            r.UltimaParcela = std::max(r.UltimaParcela, t.Linha);
            parcelas.insert(t.Linha);
        } else if (t.Coluna == codigo && std::regex_match(t.Texto, numero)) {
            r.PrimeiroItem = r.PrimeiroItem ? std::min(r.PrimeiroItem, t.Linha) : t.Linha;
            itens.insert(t.Linha);
        }
    }
    std::set_intersection(parcelas.begin(), parcelas.end(), itens.begin(), itens.end(), std::back_inserter(r.Ambos));
    return r;
}

std::vector<std::string> Numerados(const std::string& prefixo, int n) {
    std::vector<std::string> v;
    for (int k = 1; k <= n; ++k) v.push_back(prefixo + std::to_string(k));
    return v;
}

void ComparaGolden(const rdprint::TJob& job, int pagina, const std::string& arquivo) {
    SCOPED_TRACE("page " + std::to_string(pagina));
    ComparaArquivoGolden(job.Texto(pagina - 1, true) + "\n", arquivo);
}

}  // namespace devolucoes_test
