-- A title's settled amount, settlement date, write-off type and user follow
-- its settlement rows: the date and the type are the latest settlement's
-- once nothing is left open, and empty again when a cancellation reopens
-- the title.
CREATE OR REPLACE TRIGGER KORVA_FIN.TRG_RECEBIMENTO_FATURA_TITULO
AFTER INSERT OR UPDATE OR DELETE ON KORVA_FIN.RECEBIMENTO_FATURA FOR EACH ROW
BEGIN
  IF DELETING OR UPDATING THEN
    KORVA_FIN.PKG_TITULO_RECEBER.ATUALIZA_LIQUIDACAO(:OLD.SEQUENCIAL_TITULO_RECEBER);
  END IF;
  IF INSERTING OR UPDATING THEN
    KORVA_FIN.PKG_TITULO_RECEBER.ATUALIZA_LIQUIDACAO(:NEW.SEQUENCIAL_TITULO_RECEBER);
  END IF;
END;
/
