-- Main products are the ones reserved; the hours a box rests before sale;
-- 'L' counts a box by its quantity instead of as one unit.
ALTER TABLE KORVA_VEN.PRODUTO ADD (
  PRINCIPAL           NUMBER(1),
  TEMPO_INCUBACAO     NUMBER,
  FORMA_MOVIMENTACAO  VARCHAR2(1)
);
