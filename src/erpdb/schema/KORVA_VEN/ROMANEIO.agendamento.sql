-- The trip handed to the delivery-scheduling service: the stored copies of
-- request and answer, who sent it and when, the service's trip id, and the
-- cancellation.
ALTER TABLE KORVA_VEN.ROMANEIO ADD (
  XML_ENVIO_MONITORAMENTO      CLOB,
  XML_RETORNO_MONITORAMENTO    CLOB,
  DATA_ENVIO_MONITORAMENTO     DATE,
  USUARIO_ENVIO_MONITORAMENTO  VARCHAR2(30),
  PROTOCOLO_ENVIO_MONI         NUMBER,
  DATA_CANCELAMENTO_MONI       DATE,
  USUARIO_CANCELAMENTO_MONI    VARCHAR2(30)
);
