-- The production table an item belongs to and the product it yields.
ALTER TABLE KORVA_PCP.ITEM_TABELA_PCP ADD (
  ID_TABELA_PCP       NUMBER,
  SEQUENCIAL_PRODUTO  NUMBER
);
