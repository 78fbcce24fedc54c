-- The company's point-of-sale settings beside KORVA_PDV.PARAMETROS; here the
-- document model its SAT coupons take.
CREATE TABLE KORVA_PDV.PARAMETRO_EMPRESA (
  CODIGO_EMPRESA           NUMBER NOT NULL PRIMARY KEY,
  SAT_ID_MODELO_DOCUMENTO  NUMBER
);
