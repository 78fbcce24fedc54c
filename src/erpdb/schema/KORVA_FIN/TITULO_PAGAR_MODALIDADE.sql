-- How a payable title, or part of it, is paid through the paying bank's
-- electronic payment remittance; the slip columns receive the pieces that
-- a bar-code type cuts from a scanned code.
CREATE TABLE KORVA_FIN.TITULO_PAGAR_MODALIDADE (
  ID_TITULO_PAGAR_MODALIDADE  NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_TITULO_PAGAR     NUMBER,
  CODIGO_BANCO_MODALIDADE     NUMBER,
  MODALIDADE_PAGAMENTO        VARCHAR2(3),
  DESCRICAO_MODALIDADE        VARCHAR2(100),
  VALOR                       NUMBER(15,2),
  CAMPO_LIVRE                 VARCHAR2(25),
  CODIGO_BARRA_BOLETO         VARCHAR2(44),
  LINHA_DIGITAVEL_BOLETO      VARCHAR2(60),
  ID_TIPO_CODBAR              NUMBER,
  CODIGO_BANCO                NUMBER,
  MOEDA                       VARCHAR2(1),
  DIGITO_CODIGO_BARRA         VARCHAR2(1),
  FATOR_VENCIMENTO            VARCHAR2(4),
  VALOR_DOCUMENTO             NUMBER(15,2),
  CARTEIRA                    VARCHAR2(10),
  NOSSO_NUMERO                VARCHAR2(20),
  DATA_VENCIMENTO_BOLETO      DATE,
  DATA_PAGAMENTO_BOLETO       DATE
);
