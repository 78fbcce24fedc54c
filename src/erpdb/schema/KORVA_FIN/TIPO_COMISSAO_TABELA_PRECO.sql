-- The commission percentage of a commission type on a price table, for one
-- product or (SEQUENCIAL_PRODUTO null) for every product of the table.
CREATE TABLE KORVA_FIN.TIPO_COMISSAO_TABELA_PRECO (
  ID_TIPO_COMISSAO         NUMBER NOT NULL,
  SEQUENCIAL_TABELA_PRECO  NUMBER NOT NULL,
  SEQUENCIAL_PRODUTO       NUMBER,
  PERCENTUAL_COMISSAO      NUMBER(7,4)
);
