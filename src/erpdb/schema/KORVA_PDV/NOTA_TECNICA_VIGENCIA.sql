-- From which date a technical note of the tax layouts applies, per note,
-- document model, version and environment ("P" production, "H"
-- homologation); a null company is the date for every company.
CREATE TABLE KORVA_PDV.NOTA_TECNICA_VIGENCIA (
  CODIGO_TECNICO    VARCHAR2(10) NOT NULL,
  CODIGO_EMPRESA    NUMBER,
  MODELO_DOCUMENTO  VARCHAR2(2) NOT NULL,
  VERSAO            NUMBER(6,2) NOT NULL,
  AMBIENTE          VARCHAR2(1) NOT NULL,
  DATA_VIGENCIA     DATE NOT NULL
);
