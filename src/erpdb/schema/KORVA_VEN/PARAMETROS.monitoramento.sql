-- The company's trip-monitoring providers: the cargo-risk API, the default
-- risk-management plan code and the shipper's tax number at the cargo-risk
-- service and at Trafegus.
ALTER TABLE KORVA_VEN.PARAMETROS ADD (
  ID_API_APISUL              NUMBER,
  CODIGO_PGR_PADRAO          NUMBER,
  CNPJ_EMBARCADOR_APISULLOG  VARCHAR2(14),
  CNPJ_EMBARCADOR_TRAFEGUS   VARCHAR2(14)
);
