-- The company's sales parameters as the points of sale keep them: SERIE is
-- the series of the NF-e a coupon becomes.
CREATE TABLE KORVA_PDV.PARAMETROS_VENDA (
  CODIGO_EMPRESA  NUMBER NOT NULL PRIMARY KEY,
  SERIE           NUMBER
);
