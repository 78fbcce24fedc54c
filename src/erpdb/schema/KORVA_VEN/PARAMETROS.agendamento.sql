-- The delivery-scheduling service: its credentials, the anomaly code sent
-- with a cancelled trip and the trip header's temperatures and type.
ALTER TABLE KORVA_VEN.PARAMETROS ADD (
  WEB_SERVICE_USUARIO  VARCHAR2(100),
  WEB_SERVICE_SENHA    VARCHAR2(100),
  CODIGO_CANCELAMENTO  VARCHAR2(20),
  TEMPERATURA_MINIMA   NUMBER,
  TEMPERATURA_MAXIMA   NUMBER,
  TIPO_MONITORAMENTO   VARCHAR2(20)
);
