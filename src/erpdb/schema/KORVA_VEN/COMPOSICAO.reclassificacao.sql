-- The warehouse a composition's part is taken from.
ALTER TABLE KORVA_VEN.COMPOSICAO ADD (
  CODIGO_ALMOXARIFADO  NUMBER
);
