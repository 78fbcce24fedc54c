-- The presumed PIS/COFINS credit of a classification, in percent of the rate.
ALTER TABLE KORVA_FIS.CLASSIFICACAO_FISCAL ADD (
  CREDITO_PRESUMIDO_PIS_COFINS  NUMBER(7,4)
);
