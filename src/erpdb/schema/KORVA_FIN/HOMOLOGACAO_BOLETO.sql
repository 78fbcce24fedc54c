-- Slip printing homologated per account and collection kind: HOMOLOGADO empty
-- or "0" while under homologation, any other text once homologated;
-- CHAVE_BOLETO the scrambled settings' fingerprint, two digits a character.
CREATE TABLE KORVA_FIN.HOMOLOGACAO_BOLETO (
  ID_HOMOLOGACAO_BOLETO      NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_CONTA_CORRENTE  NUMBER NOT NULL,
  ID_ESPECIE_COBRANCA        NUMBER NOT NULL,
  VERSAO_PATCH               VARCHAR2(30),
  HOMOLOGADO                 VARCHAR2(10),
  CHAVE_BOLETO               CLOB
);
