-- The load of a loading list at the outside cargo system: its protocol and
-- situation there, the MDF-e issued for it and its cancellation. A list has
-- at most one row not cancelled ("C"); cancelled rows stay as history.
CREATE TABLE KORVA_VEN.ROMANEIO_MULTICTE (
  ID_ROMANEIO_MULTICTE          NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_ROMANEIO           NUMBER NOT NULL,
  PROTOCOLO_INTEGRACAO          NUMBER,
  SITUACAO_CARGA_MULTICTE       VARCHAR2(30),
  MDFE_NUMERO                   NUMBER,
  MDFE_SERIE                    NUMBER,
  MDFE_CHAVE_ACESSO             VARCHAR2(44),
  MDFE_DATA_EMISSAO             DATE,
  MDFE_SITUACAO                 VARCHAR2(1),
  MDFE_PDF                      BLOB,
  SITUACAO_CANCELAMENTO         VARCHAR2(1),
  DATA_CANCELAMENTO             DATE,
  MOTIVO_CANCELAMENTO           VARCHAR2(500),
  USUARIO_CANCELAMENTO          VARCHAR2(100),
  MOTIVO_REJEICAO_CANCELAMENTO  VARCHAR2(500)
);
CREATE INDEX KORVA_VEN.IX_ROMANEIO_MULTICTE_ROMANEIO ON KORVA_VEN.ROMANEIO_MULTICTE (SEQUENCIAL_ROMANEIO);
