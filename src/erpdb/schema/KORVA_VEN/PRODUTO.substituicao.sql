-- A product under PIS/COFINS substitution takes no automatic cost discount
-- on entry.
ALTER TABLE KORVA_VEN.PRODUTO ADD (
  SUBSTITUICAO_PIS_COFINS  NUMBER(1)
);
