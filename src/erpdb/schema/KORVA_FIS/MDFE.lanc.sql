-- The manifest's number, series, emission form, date and issuer, as the
-- workspace's MDF-e tab lists them.
ALTER TABLE KORVA_FIS.MDFE ADD (
  NUMERO_MDFE            NUMBER,
  SERIE                  NUMBER,
  FORMA_EMISSAO          NUMBER(1),
  DATA_EMISSAO           DATE,
  EMITENTE_RAZAO_SOCIAL  VARCHAR2(200)
);
