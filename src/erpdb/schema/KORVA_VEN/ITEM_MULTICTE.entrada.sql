-- The access key of the cargo system's CT-e.
ALTER TABLE KORVA_VEN.ITEM_MULTICTE ADD (
  CTE_CHAVE_ACESSO  VARCHAR2(44)
);
