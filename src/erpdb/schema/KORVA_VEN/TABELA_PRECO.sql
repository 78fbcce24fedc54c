-- Price tables (TIPO_PRECO "CA" by condition, "CO" by item price, "UN"
-- any condition); VARIACAO_UNIDADE_VENDIDA and TIPO_QTDE_NEGOCIADA ("P" per
-- order, "I" per item) set the product-mix mode.
CREATE TABLE KORVA_VEN.TABELA_PRECO (
  SEQUENCIAL_TABELA_PRECO   NUMBER NOT NULL PRIMARY KEY,
  NUMERO_TABELA             VARCHAR2(20),
  DESCRICAO                 VARCHAR2(100),
  CODIGO_EMPRESA            NUMBER,
  CODIGO_INDICE             NUMBER,
  TIPO_PRECO                VARCHAR2(2),
  TIPO_QTDE_NEGOCIADA       VARCHAR2(1),
  VARIACAO_UNIDADE_VENDIDA  NUMBER(1)
);
