-- Prices of a table per product; FATOR is how many items one unit counts
-- for in the table's product mix.
CREATE TABLE KORVA_VEN.ITEM_PRECO (
  SEQUENCIAL_TABELA_PRECO  NUMBER NOT NULL,
  SEQUENCIAL_PRODUTO       NUMBER NOT NULL,
  PRECO                    NUMBER(15,4),
  FATOR                    NUMBER(15,4)
);
