-- The company's PIS/COFINS incidence: 1 (or empty) non-cumulative, else
-- cumulative.
ALTER TABLE KORVA_FIS.EMPRESA ADD (
  INCIDENCIA_TRIB_PIS_COFINS  NUMBER(1)
);
