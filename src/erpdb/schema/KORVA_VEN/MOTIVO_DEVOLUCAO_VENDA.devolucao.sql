-- The register's own key and switches of a return reason; the return
-- packages read the ones the register only shows.
ALTER TABLE KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA ADD (
  CODIGO_MOTIVO_DEVOLUCAO_VENDA  NUMBER,
  GERA_ENTRADA_ESTOQUE           NUMBER(1),
  EFETUA_ABATIMENTO_TITULO       NUMBER(1),
  CODIGO_BAIXA_DEVOLUCAO         NUMBER,
  DEDUZIR_COTA_VENDA             NUMBER(1),
  GERA_DEBITO_COMISSAO_AGENTE    NUMBER(1),
  INSTRUCAO_COBRANCA_COM_ENVIO   NUMBER,
  INSTRUCAO_COBRANCA_SEM_ENVIO   NUMBER,
  QUEBRA_PESO                    NUMBER(1),
  CONFIRMAR_MOTIVO               NUMBER(1),
  ID_SETOR_OCORRENCIA_DEVOLUCAO  NUMBER,
  ATIVO                          NUMBER(1)
);
-- The register keys a reason by its code; the older key is left to the
-- rows that other screens write.
ALTER TABLE KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA MODIFY (ID_MOTIVO_DEVOLUCAO_VENDA NULL);
