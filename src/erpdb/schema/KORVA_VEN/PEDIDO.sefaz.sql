-- Registry situation of an order's customers ("H" enabled, "B" blocked, "N"
-- not verified), the remittance customer and the expedition place.
ALTER TABLE KORVA_VEN.PEDIDO ADD (
  SITUACAO_SEFAZ_FATURAMENTO  VARCHAR2(1),
  SITUACAO_SEFAZ_EXPEDICAO    VARCHAR2(1),
  SITUACAO_SEFAZ_REMESSA      VARCHAR2(1),
  CODIGO_CLIENTE_REMESSA      NUMBER,
  LOCAL_EXPEDICAO             VARCHAR2(1)
);
