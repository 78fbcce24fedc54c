-- The company's defaults of the certificate and guide print: series,
-- degrees, copies, whether the SIF number is asked (1) and whether the
-- company data are printed on the forms (1).
ALTER TABLE KORVA_VEN.PARAMETROS ADD (
  SERIE_CERTIFICADO          NUMBER,
  GRAUS_CERTIFICADO          NUMBER,
  VIAS_CERTIFICADO           NUMBER,
  INFORMAR_NUMERO_SIF        NUMBER(1),
  IMPRIME_DADOS_CERTIFICADO  NUMBER(1)
);
