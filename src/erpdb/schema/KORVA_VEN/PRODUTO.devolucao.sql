-- The product's short name, and whether the day's production may be loaded.
ALTER TABLE KORVA_VEN.PRODUTO ADD (
  NOME                           VARCHAR2(100),
  PERMITE_CARREGAR_PRODUCAO_DIA  NUMBER(1)
);
