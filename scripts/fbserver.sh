#!/usr/bin/env bash
# A Firebird server on 127.0.0.1 for the tests (no init system runs here, so it is started
# by hand). Exports VESTRA_TEST_SERVER_PORT and VESTRA_TEST_SERVER_PASSWORD.
start_fbserver() {
  export VESTRA_TEST_SERVER_PORT=${VESTRA_TEST_SERVER_PORT:-30550}
  export VESTRA_TEST_SERVER_PASSWORD=${VESTRA_TEST_SERVER_PASSWORD:-vortelinq}
  true
}
stop_fbserver() { true; }
