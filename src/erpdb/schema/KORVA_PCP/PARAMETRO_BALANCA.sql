-- The peripherals of a workstation, per company and upper-cased station
-- name: here the serial readers' settings (TIPO_LEITOR "S" a reader on a
-- serial port, "L" a reader that types into the field).
CREATE TABLE KORVA_PCP.PARAMETRO_BALANCA (
  CODIGO_EMPRESA         NUMBER NOT NULL,
  ESTACAO                VARCHAR2(60) NOT NULL,
  TIPO_LEITOR            VARCHAR2(1),
  PORTA_LEITOR           VARCHAR2(20),
  BITS_SEGUNDOS_LEITOR   NUMBER,
  BITS_DADOS_LEITOR      NUMBER,
  BITS_PARADA_LEITOR     NUMBER(3,1),
  PARIDADE_LEITOR        VARCHAR2(20),
  CONTROLE_FLUXO_LEITOR  VARCHAR2(20),
  PRIMARY KEY (CODIGO_EMPRESA, ESTACAO)
);
