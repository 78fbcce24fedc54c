-- The share of the total (%) an instalment takes; a condition without
-- shares splits the total equally.
ALTER TABLE KORVA_VEN.PARCELA_CONDICAO ADD (
  PERCENTUAL  NUMBER(7,4)
);
